/*
 * Binds each shared value type to its serializer, so a subsystem can declare a persisted variable
 * by one short class name. Types with a legacy form also name the migrator method that reads it,
 * and one template does the migration for them all. The rest derive straight from the persisted
 * base. The big-number types change only their label text, and the array types add element helpers
 * that go through a whole-value write.
 */
#pragma once

#include "framework/serializers/ListSerializers.hpp"
#include "framework/serializers/ValueSerializers.hpp"
#include "framework/utils/BigIntegerExtensions.hpp"
#include "framework/variables/ReactiveVariable_CustomSerialized.hpp"

#include <algorithm>
#include <string>
#include <vector>

// The persisted variables of the plain value types every subsystem shares.

// A variable with a legacy form: Migrate takes the value an older app version left in the
// plain preference store, read by the migrator's `Conversion`, when the store still holds it.
template <class T, class S, auto Conversion>
class LegacyMigratedVariable : public ReactiveVariable_CustomSerialized<T, S> {
public:
    using ReactiveVariable_CustomSerialized<T, S>::ReactiveVariable_CustomSerialized;

    // Does nothing without a migrator or when the migrator declines the key. Otherwise the old
    // value goes through SetValue like any other write. `Conversion` is a pointer to a migrator
    // method fixed at compile time, and its result is converted explicitly to T, so the reader may
    // return a simpler type than the variable holds.
    void Migrate() override {
        // The base depends on the template parameters, so inherited members are found only through
        // `this->`.
        ReactiveVariableMigrator* migrator = this->Migrator();
        if (migrator != nullptr && migrator->ShouldMigrate(this->MigrationKey())) {
            this->SetValue(T((migrator->*Conversion)(this->MigrationKey())));
        }
    }
};

class IntVariable
    : public LegacyMigratedVariable<int, CustomSerializer_Int, &ReactiveVariableMigrator::MigrateInt> {
public:
    using LegacyMigratedVariable::LegacyMigratedVariable;
};

class BoolVariable
    : public LegacyMigratedVariable<bool, CustomSerializer_Bool, &ReactiveVariableMigrator::MigrateBool> {
public:
    using LegacyMigratedVariable::LegacyMigratedVariable;
};

// Has no legacy reader, so it skips the migrating template and inherits Migrate from the persisted
// base unchanged.
class FloatVariable : public ReactiveVariable_CustomSerialized<float, CustomSerializer_Float> {
public:
    using ReactiveVariable_CustomSerialized::ReactiveVariable_CustomSerialized;
};

// The absent string is "": an empty text loads as "".
class StringVariable : public LegacyMigratedVariable<std::string, CustomSerializer_String,
                                                     &ReactiveVariableMigrator::MigrateString> {
public:
    using LegacyMigratedVariable::LegacyMigratedVariable;
};

class LanguageVariable : public LegacyMigratedVariable<SystemLanguage, CustomSerializer_SystemLanguage,
                                                       &ReactiveVariableMigrator::MigrateSystemLanguage> {
public:
    using LegacyMigratedVariable::LegacyMigratedVariable;
};

class DateTimeVariable : public LegacyMigratedVariable<platform::DateTime, CustomSerializer_DateTime,
                                                       &ReactiveVariableMigrator::MigrateDateTime> {
public:
    using LegacyMigratedVariable::LegacyMigratedVariable;
};

// Labels show scores in the score display format ("1,234,567 K").
class BigIntegerVariable
    : public ReactiveVariable_CustomSerialized<platform::BigInteger, CustomSerializer_BigInteger> {
public:
    using ReactiveVariable_CustomSerialized::ReactiveVariable_CustomSerialized;

protected:
    std::string DisplayText(const platform::BigInteger& value) const override {
        return BigIntegerExtensions::FormatValueForScoreDisplay(value);
    }
};

class Obscured_BigIntegerVariable
    : public ReactiveVariable_CustomSerialized<platform::ObscuredBigInteger,
                                               CustomSerializer_ObscuredBigInteger> {
public:
    using ReactiveVariable_CustomSerialized::ReactiveVariable_CustomSerialized;

protected:
    std::string DisplayText(const platform::ObscuredBigInteger& value) const override {
        // The formatter is given the plain number, so it has to be unwrapped first.
        return BigIntegerExtensions::FormatValueForScoreDisplay(value.Value());
    }
};

// Shares the MigrateInt reader with IntVariable: the old value is read as a plain int and wrapped
// by the conversion to T in Migrate.
class Obscured_IntVariable
    : public LegacyMigratedVariable<platform::ObscuredInt, CustomSerializer_ObscuredInt,
                                    &ReactiveVariableMigrator::MigrateInt> {
public:
    using LegacyMigratedVariable::LegacyMigratedVariable;
};

class IntArrayVariable : public LegacyMigratedVariable<std::vector<int>, CustomSerializer_IntArray,
                                                       &ReactiveVariableMigrator::MigrateIntArray> {
public:
    using LegacyMigratedVariable::LegacyMigratedVariable;

    // A full write of the old elements followed by `value`.
    void Add(int value) {
        // The change is made on a copy, so the current list stays intact until SetValue receives
        // the new one. Adding 5 to [3, 5] writes [3, 5, 5], since nothing filters duplicates.
        std::vector<int> next = Value();
        next.push_back(value);
        SetValue(std::move(next));
    }
    // A linear search that is false for an empty list. Comparing the two iterators relies on both
    // Value() calls referring to the same vector.
    bool Contains(int value) const { return std::ranges::find(Value(), value) != Value().end(); }
};

class StringArrayVariable
    : public LegacyMigratedVariable<std::vector<std::string>, CustomSerializer_StringArray,
                                    &ReactiveVariableMigrator::MigrateStringArray> {
public:
    using LegacyMigratedVariable::LegacyMigratedVariable;

    // A full write of the old elements followed by `value`; duplicates are kept.
    void Add(std::string value) {
        std::vector<std::string> next = Value();
        // The parameter is already this method's own copy, so it can be moved into the list.
        next.push_back(std::move(value));
        SetValue(std::move(next));
    }
    // Matches whole elements exactly, including case, and compares against the view without
    // building a string.
    bool Contains(std::string_view value) const { return std::ranges::find(Value(), value) != Value().end(); }
    // Emptying is a write of an empty list, not a removal of the variable.
    void Clear() { SetValue({}); }
};
