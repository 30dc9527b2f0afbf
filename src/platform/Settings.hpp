#pragma once

#include "platform/JsonFwd.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The one place for the addresses, keys and switches the game leaves as configuration.
//
// Values come from, in order of precedence:
//   1. the environment: key "protected_store_key" is read from TALLYWORKS_PROTECTED_STORE_KEY
//      (EnvironmentName: upper case, camelCase humps and any non-alphanumeric character
//      become "_"); looked up at each Get, so a test may set it after loading;
//   2. the settings file (a JSON object, normally DATA/settings.json): a member named
//      exactly as the key; when there is none and the key has dots, the nested member
//      ("ads.base_url" -> {"ads": {"base_url": ...}});
//   3. the default passed to the Get call.
// A missing settings file gives defaults silently (that is the normal fresh install);
// an unreadable or malformed one, or one that is not a JSON object, gives defaults and a
// warning. A value of the wrong type (or text that does not parse as the asked type)
// gives the default and a warning naming the key. Values are never logged: any of them
// may be a secret.
class Settings {
public:
    using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

    // No file: defaults plus the process environment.
    Settings();
    // From a JSON object (anything else is treated as empty, with a warning).
    explicit Settings(Json values, EnvironmentLookup environment = {});

    // Reads the file (see above). An empty lookup means the process environment.
    static Settings Load(const std::filesystem::path& file, EnvironmentLookup environment = {});

    static std::string EnvironmentName(std::string_view key);

    bool Has(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    std::int64_t GetInt(std::string_view key, std::int64_t defaultValue = 0) const;
    double GetDouble(std::string_view key, double defaultValue = 0.0) const;
    // Accepts JSON booleans, numbers 0/1 and the texts true/false, 1/0, yes/no, on/off
    // (any case).
    bool GetBool(std::string_view key, bool defaultValue = false) const;

private:
    struct Raw {
        std::optional<std::string> text; // from the environment, or a JSON string
        const Json* json = nullptr;
    };
    Raw Find(std::string_view key) const;

    // Never changed after construction, so copies of the settings share it; the header stays
    // free of the JSON library.
    std::shared_ptr<const Json> _values;
    EnvironmentLookup _environment;
};

} // namespace platform
