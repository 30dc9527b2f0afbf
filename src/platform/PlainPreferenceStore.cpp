/*
 * Keeps numbers as text on top of the string store: the setters format a number and pass it to
 * SetString, and the getters take GetString's text, turn it down if padded, and parse the rest.
 * Text goes to and from the table unchanged.
 */
#include "platform/PlainPreferenceStore.hpp"

#include "platform/InvariantFormat.hpp"

namespace platform {

PlainPreferenceStore::PlainPreferenceStore(PreferenceDatabase& database)
    : PreferenceStoreBase(database, PreferenceTable::Plain) {
    // Called here and not in the base constructor, because Load uses the virtual Decode, and this
    // class's override cannot be reached until the base part is built.
    Load();
}

std::string PlainPreferenceStore::Encode(std::string_view, std::string_view value) const {
    return std::string(value);
}

std::optional<std::string> PlainPreferenceStore::Decode(std::string_view, std::string_view stored) const {
    return std::string(stored);
}

namespace {
// Stored numbers are written without padding; padded text was not written by us.
std::optional<std::string> Unpadded(std::optional<std::string> text) {
    return text && *text == TrimWhiteSpace(*text) ? text : std::nullopt;
}
} // namespace

std::optional<std::int32_t> PlainPreferenceStore::GetInt(std::string_view key) const {
    const auto text = Unpadded(GetString(key));
    return text ? ParseInt32(*text) : std::nullopt;
}

void PlainPreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    SetString(key, std::to_string(value));
}

std::optional<float> PlainPreferenceStore::GetFloat(std::string_view key) const {
    const auto text = Unpadded(GetString(key));
    return text ? platform::ParseFloat(*text) : std::nullopt;
}

void PlainPreferenceStore::SetFloat(std::string_view key, float value) {
    SetString(key, platform::FormatFloat(value));
}

} // namespace platform
