#pragma once

#include "framework/storage/ReactiveVariableMigrator_PlainStore.hpp"

// The older app's extended preference writer kept bools and arrays in a form that no
// longer reads; their entries are dropped and the variables start empty.
class ReactiveVariableMigrator_PlayerPrefsX : public ReactiveVariableMigrator_PlainStore {
public:
    using ReactiveVariableMigrator_PlainStore::ReactiveVariableMigrator_PlainStore;

    bool MigrateBool(std::string_view key) override;
    std::vector<int> MigrateIntArray(std::string_view key) override;
    std::vector<std::string> MigrateStringArray(std::string_view key) override;
};
