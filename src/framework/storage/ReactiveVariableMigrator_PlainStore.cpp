/*
 * Tells whether the legacy store holds a value for a key, either under the key itself or under the
 * key prefixed with a language name. The language check needs the bus, which supplies the
 * supported languages. The typed Migrate methods ignore their key and return fixed values.
 */
#include "framework/storage/ReactiveVariableMigrator_PlainStore.hpp"

#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/localization/KestrionGameConfig_Localization.hpp"
#include "platform/PlainPreferenceStore.hpp"

#include <algorithm>
#include <string>

using Kestrion::Packages::Subsystem::Facade;
using Kestrion::Packages::Subsystem::Localization::LocalizationConfigCommands;

bool ReactiveVariableMigrator_PlainStore::ShouldMigrate(std::string_view key) const {
    return _legacyStore.HasKey(key);
}

bool ReactiveVariableMigrator_PlainStore::ShouldMigrateLangSpecific(std::string_view key) const {
    Facade* bus = Facade::Instance();
    // Without a bus the languages are unknown, so the answer is no.
    if (bus == nullptr) {
        return false;
    }
    // If the command gives no result, the default empty list makes the search below return false.
    const auto languages = bus->ExecuteWithDefault<std::vector<SupportedLanguage>>(
        LocalizationConfigCommands::SupportedLanguages, {});
    return std::any_of(languages.begin(), languages.end(), [this, key](const SupportedLanguage& supported) {
        // The language name comes first: for a name "French" and a key "Title" the store is asked
        // for "FrenchTitle". One hit is enough and ends the search.
        return _legacyStore.HasKey(std::string(LanguageName(supported.language)) + std::string(key));
    });
}

int ReactiveVariableMigrator_PlainStore::MigrateInt(std::string_view /*key*/) {
    return 0;
}

float ReactiveVariableMigrator_PlainStore::MigrateFloat(std::string_view /*key*/) {
    return 0.0f;
}

bool ReactiveVariableMigrator_PlainStore::MigrateBool(std::string_view /*key*/) {
    return false;
}

std::string ReactiveVariableMigrator_PlainStore::MigrateString(std::string_view /*key*/) {
    return {};
}

SystemLanguage ReactiveVariableMigrator_PlainStore::MigrateSystemLanguage(std::string_view /*key*/) {
    return SystemLanguage::English;
}

platform::DateTime ReactiveVariableMigrator_PlainStore::MigrateDateTime(std::string_view /*key*/) {
    return {};
}

std::vector<int> ReactiveVariableMigrator_PlainStore::MigrateIntArray(std::string_view /*key*/) {
    return {};
}

std::vector<std::string> ReactiveVariableMigrator_PlainStore::MigrateStringArray(std::string_view /*key*/) {
    return {};
}
