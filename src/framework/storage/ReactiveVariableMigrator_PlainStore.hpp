#pragma once

#include "framework/variables/ReactiveVariableMigrator.hpp"

namespace platform {
class IPlainPreferenceStore;
}

// The base of the legacy migrators: whether the plain store an older app version wrote
// still holds a value. Its conversions know no legacy form and give empty values; the
// migrators for each legacy writer override the ones it used.
class ReactiveVariableMigrator_PlainStore : public ReactiveVariableMigrator {
public:
    explicit ReactiveVariableMigrator_PlainStore(platform::IPlainPreferenceStore& legacyStore)
        : _legacyStore(legacyStore) {}

    bool ShouldMigrate(std::string_view key) const override;
    // The older app kept some values once per language, behind the language's name
    // ("English" + key); the languages are the localization configuration's, from the bus.
    bool ShouldMigrateLangSpecific(std::string_view key) const override;

    int MigrateInt(std::string_view key) override;
    float MigrateFloat(std::string_view key) override;
    bool MigrateBool(std::string_view key) override;
    std::string MigrateString(std::string_view key) override;
    SystemLanguage MigrateSystemLanguage(std::string_view key) override;
    platform::DateTime MigrateDateTime(std::string_view key) override;
    std::vector<int> MigrateIntArray(std::string_view key) override;
    std::vector<std::string> MigrateStringArray(std::string_view key) override;

protected:
    platform::IPlainPreferenceStore& LegacyStore() const { return _legacyStore; }

private:
    platform::IPlainPreferenceStore& _legacyStore;
};
