#pragma once

#include "framework/variables/SystemLanguage.hpp"
#include "platform/DateTime.hpp"

#include <string>
#include <string_view>
#include <vector>

// Reads values an older version of the app left in the plain preference store, deleting
// each entry it converts. Storage provides the implementations.
class ReactiveVariableMigrator {
public:
    virtual ~ReactiveVariableMigrator() = default;

    // The legacy store holds `key`.
    virtual bool ShouldMigrate(std::string_view key) const = 0;
    // The legacy store holds `key` behind the name of one of the game's languages.
    virtual bool ShouldMigrateLangSpecific(std::string_view key) const = 0;

    virtual int MigrateInt(std::string_view key) = 0;
    virtual float MigrateFloat(std::string_view key) = 0;
    virtual bool MigrateBool(std::string_view key) = 0;
    virtual std::string MigrateString(std::string_view key) = 0;
    virtual SystemLanguage MigrateSystemLanguage(std::string_view key) = 0;
    virtual platform::DateTime MigrateDateTime(std::string_view key) = 0;
    virtual std::vector<int> MigrateIntArray(std::string_view key) = 0;
    virtual std::vector<std::string> MigrateStringArray(std::string_view key) = 0;
};
