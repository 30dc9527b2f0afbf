/*
 * Keeps the JSON work of the dictionary serializers behind plain functions. Elements pass through
 * the WriteValue and ReadValue overloads, while whole objects travel as pairs of a plain name and
 * a value that is already JSON text.
 */
#include "framework/serializers/CustomSerializer_Dictionary.hpp"

#include "platform/Json.hpp"

namespace DictionaryDetail {
namespace {

template <class V>
std::string Write(const V& value) {
    return platform::DumpCompact(platform::Json(value));
}

template <class V>
bool Read(std::string_view json, V& value) {
    const std::optional<platform::Json> parsed = platform::ParseJson(json);
    if (!parsed) {
        return false;
    }
    try {
        // A type mismatch throws before the assignment, so `value` keeps its old content when
        // false is returned.
        value = parsed->get<V>();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

} // namespace

// The overloads here fix which element types a dictionary can hold; a new type needs both a
// WriteValue and a ReadValue.
std::string WriteValue(const std::string& value) {
    return Write(value);
}
std::string WriteValue(int value) {
    return Write(value);
}
std::string WriteValue(std::int64_t value) {
    return Write(value);
}
std::string WriteValue(double value) {
    return Write(value);
}
std::string WriteValue(bool value) {
    return Write(value);
}

bool ReadValue(std::string_view json, std::string& value) {
    return Read(json, value);
}
bool ReadValue(std::string_view json, int& value) {
    return Read(json, value);
}
bool ReadValue(std::string_view json, std::int64_t& value) {
    return Read(json, value);
}
bool ReadValue(std::string_view json, double& value) {
    return Read(json, value);
}
bool ReadValue(std::string_view json, bool& value) {
    return Read(json, value);
}

std::string WriteObject(const Members& members) {
    std::string text = "{";
    for (const auto& [name, value] : members) {
        // Anything beyond the opening brace means a member is already written, so a comma is due.
        if (text.size() > 1) {
            text += ',';
        }
        // The name is plain text and gets quoted and escaped here, whereas the value is appended
        // untouched and must already be valid JSON.
        text += Write(name);
        text += ':';
        text += value;
    }
    return text + '}';
}

std::optional<Members> ReadObject(std::string_view text) {
    const std::optional<platform::Json> json = platform::ParseJson(text);
    // Valid JSON of another kind, such as [1] or 12, is refused too.
    if (!json || !json->is_object()) {
        return std::nullopt;
    }
    Members members;
    members.reserve(json->size());
    for (const auto& [name, member] : json->items()) {
        // Each value goes back to text so the caller can read it as its own element type: {"1":
        // "a"} gives the name 1 and the text "a" with its quotes.
        members.emplace_back(name, platform::DumpCompact(member));
    }
    return members;
}

} // namespace DictionaryDetail
