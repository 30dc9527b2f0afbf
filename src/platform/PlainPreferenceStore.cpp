#include "platform/PlainPreferenceStore.hpp"

#include <charconv>
#include <cmath>

namespace platform {

PlainPreferenceStore::PlainPreferenceStore(PreferenceDatabase& database)
    : PreferenceStoreBase(database, PreferenceTable::Plain) {
    Load();
}

std::string PlainPreferenceStore::Encode(std::string_view, std::string_view value) const {
    return std::string(value);
}

std::optional<std::string> PlainPreferenceStore::Decode(std::string_view, std::string_view stored) const {
    return std::string(stored);
}

std::optional<std::int32_t> PlainPreferenceStore::ParseInt(std::string_view text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') {
        ++begin;
        if (begin != end && *begin == '-') {
            return std::nullopt;
        }
    }
    std::int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (begin == end || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> PlainPreferenceStore::ParseFloat(std::string_view text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') {
        ++begin;
        if (begin != end && *begin == '-') {
            return std::nullopt;
        }
    }
    float value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
    if (begin == end || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::string PlainPreferenceStore::FormatFloat(float value) {
    char buffer[64];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string("0");
}

std::optional<std::int32_t> PlainPreferenceStore::GetInt(std::string_view key) const {
    const auto text = GetString(key);
    return text ? ParseInt(*text) : std::nullopt;
}

void PlainPreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    SetString(key, std::to_string(value));
}

std::optional<float> PlainPreferenceStore::GetFloat(std::string_view key) const {
    const auto text = GetString(key);
    return text ? ParseFloat(*text) : std::nullopt;
}

void PlainPreferenceStore::SetFloat(std::string_view key, float value) {
    SetString(key, FormatFloat(value));
}

} // namespace platform
