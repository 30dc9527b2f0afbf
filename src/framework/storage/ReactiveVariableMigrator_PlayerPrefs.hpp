#pragma once

#include "framework/storage/ReactiveVariableMigrator_PlainStore.hpp"

// Reads the single values the older app wrote as plain preferences, deleting each entry
// it reads. Bools were ints (non-zero is true), languages their names.
class ReactiveVariableMigrator_PlayerPrefs : public ReactiveVariableMigrator_PlainStore {
public:
    using ReactiveVariableMigrator_PlainStore::ReactiveVariableMigrator_PlainStore;

    int MigrateInt(std::string_view key) override;
    float MigrateFloat(std::string_view key) override;
    bool MigrateBool(std::string_view key) override;
    std::string MigrateString(std::string_view key) override;
    SystemLanguage MigrateSystemLanguage(std::string_view key) override;
    // A date that does not read throws std::invalid_argument, and the entry is deleted: a
    // variable must keep its own value rather than take a made-up date, and the entry
    // would fail the same way at every later migration.
    platform::DateTime MigrateDateTime(std::string_view key) override;
};
