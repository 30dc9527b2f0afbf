/*
 * Measures the nesting of JSON text and reads typed members out of parsed objects. The depth scan
 * walks the raw characters with a single counter and no recursion, so it can run before a parse.
 * The readers share one path: FindMember yields a pointer or null, then the reader checks the
 * stored type and returns the value or the caller's fallback. The integer readers both go through
 * ReadInteger for its range checks.
 */
#include "platform/Json.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace platform {

namespace {

// Null stands both for a value that is no object and for an absent member, so callers need one
// test. The pointer refers into `object` and lasts only as long as that member does. A member
// holding JSON null is found, and the type checks of the readers then turn it into the fallback.
template <JsonValue J>
const J* FindMember(const J& object, std::string_view name) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

template <typename Int, JsonValue J>
Int ReadInteger(const J& object, std::string_view name, Int fallback) {
    const J* member = FindMember(object, name);
    if (member == nullptr || !member->is_number()) {
        return fallback;
    }
    // The unsigned test must come first: is_number_integer is true for unsigned values as well,
    // and reading one above the int64 maximum as signed would turn it negative.
    if (member->is_number_unsigned()) {
        const auto value = member->template get<std::uint64_t>();
        return value <= static_cast<std::uint64_t>(std::numeric_limits<Int>::max()) ? static_cast<Int>(value)
                                                                                    : fallback;
    }
    if (member->is_number_integer()) {
        const auto value = member->template get<std::int64_t>();
        return value >= std::numeric_limits<Int>::min() && value <= std::numeric_limits<Int>::max()
                   ? static_cast<Int>(value)
                   : fallback;
    }
    // A float counts when it is a whole number inside the range; the bounds are powers of two (or one
    // less), so the comparisons are exact.
    const auto value = member->template get<double>();
    // For int this is 2147483648.0, so 2147483647.0 passes and 2147483648.0 does not. The int64
    // maximum has no exact double, hence an exclusive bound taken from the minimum. NaN fails the
    // trunc comparison, and infinities fail the bounds.
    const double upper = -static_cast<double>(std::numeric_limits<Int>::min());
    if (std::trunc(value) != value || value < static_cast<double>(std::numeric_limits<Int>::min()) ||
        value >= upper) {
        return fallback;
    }
    return static_cast<Int>(value);
}

} // namespace

bool NestedDeeperThan(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // Ends on the closing quote, which the outer loop then steps over. A backslash skips
            // the character after it, so in "a\"[" the escaped quote does not end the string and
            // the bracket is not counted.
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                i += text[i] == '\\' ? 1 : 0;
            }
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            i = std::min(text.find('\n', i), text.size());
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const std::size_t end = text.find("*/", i + 2);
            i = end == std::string_view::npos ? text.size() : end + 1;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, "[[]]" passes and "[[[" returns true at the third bracket.
            if (++depth > limit) {
                return true;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

template <JsonValue J>
int ReadInt(const J& object, std::string_view name, int fallback) {
    return ReadInteger<int>(object, name, fallback);
}

template <JsonValue J>
std::int64_t ReadInt64(const J& object, std::string_view name, std::int64_t fallback) {
    return ReadInteger<std::int64_t>(object, name, fallback);
}

template <JsonValue J>
double ReadDouble(const J& object, std::string_view name, double fallback) {
    const J* member = FindMember(object, name);
    return member != nullptr && member->is_number() ? member->template get<double>() : fallback;
}

template <JsonValue J>
bool ReadBool(const J& object, std::string_view name, bool fallback) {
    const J* member = FindMember(object, name);
    return member != nullptr && member->is_boolean() ? member->template get<bool>() : fallback;
}

template <JsonValue J>
std::string ReadString(const J& object, std::string_view name, std::string fallback) {
    const J* member = FindMember(object, name);
    return member != nullptr && member->is_string() ? member->template get<std::string>()
                                                    : std::move(fallback);
}

// The array found is copied, so changing the result leaves `object` as it was.
template <JsonValue J>
J ReadArray(const J& object, std::string_view name, J fallback) {
    const J* member = FindMember(object, name);
    return member != nullptr && member->is_array() ? *member : std::move(fallback);
}

template <JsonValue J>
J ReadObject(const J& object, std::string_view name, J fallback) {
    const J* member = FindMember(object, name);
    return member != nullptr && member->is_object() ? *member : std::move(fallback);
}

// The reader templates are defined here and only declared in the header, so other sources link
// against these instantiations. A new reader needs its own line in the macro.
#define PLATFORM_INSTANTIATE_JSON_READERS(J)                                                                 \
    template int ReadInt<J>(const J&, std::string_view, int);                                                \
    template std::int64_t ReadInt64<J>(const J&, std::string_view, std::int64_t);                            \
    template double ReadDouble<J>(const J&, std::string_view, double);                                       \
    template bool ReadBool<J>(const J&, std::string_view, bool);                                             \
    template std::string ReadString<J>(const J&, std::string_view, std::string);                             \
    template J ReadArray<J>(const J&, std::string_view, J);                                                  \
    template J ReadObject<J>(const J&, std::string_view, J);

PLATFORM_INSTANTIATE_JSON_READERS(Json)
PLATFORM_INSTANTIATE_JSON_READERS(OrderedJson)

#undef PLATFORM_INSTANTIATE_JSON_READERS

} // namespace platform
