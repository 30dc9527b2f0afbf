/*
 * Looks up configuration by key and turns what it finds into text, numbers or flags. Load reads
 * the file into a JSON object, falling back to an empty one when it cannot, and the constructor
 * keeps that object unchanged from then on. Each getter calls Find, which returns text, a pointer
 * into the JSON, or neither, and checks them in that order: text is parsed, JSON is converted if
 * its type fits, and neither gives the caller's default.
 */
#include "platform/Settings.hpp"

#include "platform/InvariantFormat.hpp"
#include "platform/Json.hpp"
#include "platform/PlatformLog.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace platform {

namespace {

// A variable that is set but empty gives "" and not nullopt, so Find still takes it over the file.
std::optional<std::string> ProcessEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void WarnType(std::string_view key, std::string_view wanted) {
    Log(LogLevel::Warning, "settings: value of \"" + std::string(key) + "\" is not " + std::string(wanted) +
                               "; using the default");
}

// Accepts the text only if the whole of it, apart from outer white space, is one number in range.
// As an integer, "42" gives 42; "42px" and "1.5" stop before the end and give nullopt, as does a
// value too large for T.
template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
    const std::string_view trimmed = TrimWhiteSpace(text);
    T value{};
    const char* begin = trimmed.data();
    const char* end = begin + trimmed.size();
    if (begin != end && *begin == '+') {
        ++begin;
    }
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || begin == end) {
        return std::nullopt;
    }
    return value;
}

} // namespace

Settings::Settings() : Settings(nlohmann::json::object()) {}

// Null counts as empty settings without a warning; other non-objects warn. Either way _values ends
// up pointing to an object, so Find may dereference it unchecked.
Settings::Settings(Json values, EnvironmentLookup environment) : _environment(std::move(environment)) {
    if (!values.is_object()) {
        if (!values.is_null()) {
            Log(LogLevel::Warning, "settings: the settings are not a JSON object; using defaults");
        }
        values = Json::object();
    }
    _values = std::make_shared<const Json>(std::move(values));
    if (!_environment) {
        _environment = ProcessEnvironment;
    }
}

Settings Settings::Load(const std::filesystem::path& file, EnvironmentLookup environment) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return Settings(nlohmann::json::object(), std::move(environment));
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    if (in) {
        content << in.rdbuf();
    }
    if (!in) {
        Log(LogLevel::Warning, "settings: cannot read " + file.string() + "; using defaults");
        return Settings(nlohmann::json::object(), std::move(environment));
    }
    const std::string text = content.str();
    if (NestedDeeperThan(text, kMaxJsonDepth)) {
        Log(LogLevel::Warning, "settings: " + file.string() + " is nested too deeply; using defaults");
        return Settings(nlohmann::json::object(), std::move(environment));
    }
    // Without exceptions the parser returns a discarded value for bad input, tested next. An empty
    // file ends there too, since empty text is not valid JSON. Comments in the file are accepted.
    nlohmann::json values = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false,
                                                  /*ignore_comments=*/true);
    if (values.is_discarded()) {
        Log(LogLevel::Warning, "settings: " + file.string() + " is not valid JSON; using defaults");
        return Settings(nlohmann::json::object(), std::move(environment));
    }
    if (!values.is_object()) {
        Log(LogLevel::Warning, "settings: " + file.string() + " is not a JSON object; using defaults");
        return Settings(nlohmann::json::object(), std::move(environment));
    }
    return Settings(std::move(values), std::move(environment));
}

// Adds at most one "_" per run of separators and one before a hump. "ads.baseUrl" becomes
// TALLYWORKS_ADS_BASE_URL, and so does "ads.base_url", so keys that differ only in this way share
// a variable.
std::string Settings::EnvironmentName(std::string_view key) {
    std::string name = "TALLYWORKS_";
    bool lastWasSeparator = true;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const auto c = static_cast<unsigned char>(key[i]);
        if (std::isalnum(c) != 0) {
            // Only a capital after a lower-case letter or digit starts a new word: "storeURL"
            // gives STORE_URL, not STORE_U_R_L.
            const bool hump = std::isupper(c) != 0 && i > 0 &&
                              (std::islower(static_cast<unsigned char>(key[i - 1])) != 0 ||
                               std::isdigit(static_cast<unsigned char>(key[i - 1])) != 0);
            if (hump && !lastWasSeparator) {
                name += '_';
            }
            name += static_cast<char>(std::toupper(c));
            lastWasSeparator = false;
        } else if (!lastWasSeparator) {
            name += '_';
            lastWasSeparator = true;
        }
    }
    // Drops a separator left by trailing punctuation. The prefix is 11 characters long, so the
    // size test keeps its own "_" when the key adds nothing.
    while (!name.empty() && name.back() == '_' && name.size() > 11) {
        name.pop_back();
    }
    return name;
}

// The returned json pointer points into _values, so it is only good while some Settings sharing
// that object lives.
Settings::Raw Settings::Find(std::string_view key) const {
    Raw raw;
    if (auto fromEnvironment = _environment(EnvironmentName(key))) {
        raw.text = std::move(fromEnvironment);
        return raw;
    }
    const std::string name(key);
    // An exact member wins even when its value is null: it then ends as "no value" and the dotted
    // path is not tried.
    if (auto it = _values->find(name); it != _values->end()) {
        raw.json = &*it;
    } else if (name.find('.') != std::string::npos) {
        const Json* node = _values.get();
        std::size_t start = 0;
        // Each pass steps down one part of the name. For "ads.base_url" the first moves to "ads"
        // and the second to "base_url" inside it; a missing member or a parent that is not an
        // object leaves node null.
        while (node != nullptr) {
            const std::size_t dot = name.find('.', start);
            const std::string part =
                name.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            if (!node->is_object()) {
                node = nullptr;
                break;
            }
            auto child = node->find(part);
            node = child == node->end() ? nullptr : &*child;
            if (dot == std::string::npos) {
                break;
            }
            start = dot + 1;
        }
        raw.json = node;
    }
    if (raw.json != nullptr && raw.json->is_null()) {
        raw.json = nullptr; // an explicit null means "use the default"
    }
    // JSON strings take the same route as environment text, so "8080" in quotes still works for
    // GetInt.
    if (raw.json != nullptr && raw.json->is_string()) {
        raw.text = raw.json->get<std::string>();
    }
    return raw;
}

bool Settings::Has(std::string_view key) const {
    const Raw raw = Find(key);
    return raw.text.has_value() || raw.json != nullptr;
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
    const Raw raw = Find(key);
    if (raw.text) {
        return *raw.text;
    }
    if (raw.json == nullptr) {
        return std::string(defaultValue);
    }
    if (raw.json->is_number() || raw.json->is_boolean()) {
        return raw.json->dump(); // invariant form
    }
    WarnType(key, "text");
    return std::string(defaultValue);
}

std::int64_t Settings::GetInt(std::string_view key, std::int64_t defaultValue) const {
    const Raw raw = Find(key);
    if (raw.text) {
        if (auto value = ParseNumber<std::int64_t>(*raw.text)) {
            return *value;
        }
        WarnType(key, "an integer");
        return defaultValue;
    }
    if (raw.json == nullptr) {
        return defaultValue;
    }
    if (raw.json->is_number_integer()) {
        // The library keeps parsed non-negative integers as unsigned, and one above INT64_MAX,
        // such as 9223372036854775808, would turn negative in the conversion below.
        if (raw.json->is_number_unsigned() &&
            raw.json->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
            WarnType(key, "a 64-bit integer");
            return defaultValue;
        }
        return raw.json->get<std::int64_t>();
    }
    WarnType(key, "an integer");
    return defaultValue;
}

double Settings::GetDouble(std::string_view key, double defaultValue) const {
    const Raw raw = Find(key);
    if (raw.text) {
        if (auto value = ParseNumber<double>(*raw.text)) {
            return *value;
        }
        WarnType(key, "a number");
        return defaultValue;
    }
    if (raw.json == nullptr) {
        return defaultValue;
    }
    if (raw.json->is_number()) {
        return raw.json->get<double>();
    }
    WarnType(key, "a number");
    return defaultValue;
}

bool Settings::GetBool(std::string_view key, bool defaultValue) const {
    const Raw raw = Find(key);
    if (raw.text) {
        const std::string text = Lower(std::string(TrimWhiteSpace(*raw.text)));
        if (text == "true" || text == "1" || text == "yes" || text == "on") {
            return true;
        }
        if (text == "false" || text == "0" || text == "no" || text == "off") {
            return false;
        }
        WarnType(key, "a flag");
        return defaultValue;
    }
    if (raw.json == nullptr) {
        return defaultValue;
    }
    if (raw.json->is_boolean()) {
        return raw.json->get<bool>();
    }
    if (raw.json->is_number_integer()) {
        const auto value = raw.json->get<std::int64_t>();
        if (value == 0 || value == 1) {
            return value == 1;
        }
    }
    WarnType(key, "a flag");
    return defaultValue;
}

} // namespace platform
