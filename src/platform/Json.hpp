#pragma once

#include "platform/JsonFwd.hpp"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

template <typename J>
concept JsonValue = std::same_as<J, Json> || std::same_as<J, OrderedJson>;

// Arrays and objects inside one another at most this deep. Dumping, copying and converting
// a value recurse once per level, so a deeper document from a file or a server would
// overflow the stack: it is refused before it is parsed.
inline constexpr std::size_t kMaxJsonDepth = 64;
// True when the text opens more than `limit` arrays or objects inside one another (text in
// strings and comments does not count). Does not check anything else.
bool NestedDeeperThan(std::string_view text, std::size_t limit);

// The parsed document, or nothing for text that is not exactly one JSON value or that is
// nested deeper than kMaxJsonDepth. Never throws.
template <JsonValue J = Json>
std::optional<J> ParseJson(std::string_view text) {
    if (NestedDeeperThan(text, kMaxJsonDepth)) {
        return std::nullopt;
    }
    J value = J::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) {
        return std::nullopt;
    }
    return value;
}

// Compact text without any blank ({"a":1,"b":[1,2]}); non-ASCII stays UTF-8, invalid UTF-8 in strings
// becomes U+FFFD instead of failing. Never throws.
template <JsonValue J>
std::string DumpCompact(const J& value) {
    return value.dump(-1, ' ', /*ensure_ascii=*/false, nlohmann::detail::error_handler_t::replace);
}

// Lenient member readers: `object`'s member `name` when `object` is an object holding that member with
// the wanted type, otherwise `fallback`. Never throw.
// Integers take integral JSON numbers in the type's range (3.0 counts, 3.5 does not); doubles take any
// number.
template <JsonValue J>
int ReadInt(const J& object, std::string_view name, int fallback = 0);
template <JsonValue J>
std::int64_t ReadInt64(const J& object, std::string_view name, std::int64_t fallback = 0);
template <JsonValue J>
double ReadDouble(const J& object, std::string_view name, double fallback = 0.0);
template <JsonValue J>
bool ReadBool(const J& object, std::string_view name, bool fallback = false);
template <JsonValue J>
std::string ReadString(const J& object, std::string_view name, std::string fallback = {});
template <JsonValue J>
J ReadArray(const J& object, std::string_view name, J fallback = J::array());
template <JsonValue J>
J ReadObject(const J& object, std::string_view name, J fallback = J::object());

} // namespace platform
