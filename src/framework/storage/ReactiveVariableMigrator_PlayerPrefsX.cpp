/*
 * Deletes the legacy entry without reading it and returns false or an empty list, so whatever the
 * entry held, the caller gets the same result.
 */
#include "framework/storage/ReactiveVariableMigrator_PlayerPrefsX.hpp"

#include "platform/PlainPreferenceStore.hpp"

bool ReactiveVariableMigrator_PlayerPrefsX::MigrateBool(std::string_view key) {
    LegacyStore().DeleteKey(key);
    return false;
}

std::vector<int> ReactiveVariableMigrator_PlayerPrefsX::MigrateIntArray(std::string_view key) {
    LegacyStore().DeleteKey(key);
    return {};
}

std::vector<std::string> ReactiveVariableMigrator_PlayerPrefsX::MigrateStringArray(std::string_view key) {
    LegacyStore().DeleteKey(key);
    return {};
}
