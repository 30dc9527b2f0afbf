/*
 * Turns plain preference entries into typed values, reading each entry before deleting it, so a
 * value can be fetched once. Bools go through the int reader, languages and dates through the
 * string reader.
 */
#include "framework/storage/ReactiveVariableMigrator_PlayerPrefs.hpp"

#include "platform/DateTimeFormat.hpp"
#include "platform/PlainPreferenceStore.hpp"

#include <stdexcept>
#include <string>

int ReactiveVariableMigrator_PlayerPrefs::MigrateInt(std::string_view key) {
    const int value = LegacyStore().GetInt(key).value_or(0);
    LegacyStore().DeleteKey(key);
    return value;
}

float ReactiveVariableMigrator_PlayerPrefs::MigrateFloat(std::string_view key) {
    const float value = LegacyStore().GetFloat(key).value_or(0.0f);
    LegacyStore().DeleteKey(key);
    return value;
}

// A stored 2 gives true; a missing entry reads as 0 and gives false.
bool ReactiveVariableMigrator_PlayerPrefs::MigrateBool(std::string_view key) {
    return MigrateInt(key) != 0;
}

std::string ReactiveVariableMigrator_PlayerPrefs::MigrateString(std::string_view key) {
    std::string value = LegacyStore().GetString(key).value_or(std::string());
    LegacyStore().DeleteKey(key);
    return value;
}

// A name that does not parse becomes English; its entry is already deleted by then.
SystemLanguage ReactiveVariableMigrator_PlayerPrefs::MigrateSystemLanguage(std::string_view key) {
    return ParseLanguageName(MigrateString(key)).value_or(SystemLanguage::English);
}

platform::DateTime ReactiveVariableMigrator_PlayerPrefs::MigrateDateTime(std::string_view key) {
    // MigrateString deletes the entry before the parse, so it is gone even when the throw below
    // follows.
    const std::optional<platform::DateTime> date = platform::ParseDateTime(MigrateString(key));
    if (!date) {
        throw std::invalid_argument("the legacy date does not read");
    }
    return *date;
}
