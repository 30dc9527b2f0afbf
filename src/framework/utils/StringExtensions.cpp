/*
 * Parses numbers and truth values from text, tests for blank text and capitalizes a first letter.
 * The int, 64-bit, float and double readers share ParseNumber, which trims, settles the sign,
 * checks the shape of floating-point text and then converts. Big integers and truth values take
 * their own path after the same trimming. Each plain form wraps its Try form and replaces a
 * missing result with zero or false, so the acceptance rules live in the Try forms alone.
 */
#include "framework/utils/StringExtensions.hpp"

#include "platform/InvariantFormat.hpp"

#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <system_error>
#include <type_traits>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace StringExtensions {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// std::from_chars takes a '-' but not a '+', and no second sign after it.
std::optional<std::string_view> WithoutPlusSign(std::string_view number) {
    if (!number.starts_with('+')) {
        return number;
    }
    // "+5" goes on as "5" and "+-5" is refused here; "++5" goes on as "+5", which the later
    // conversion refuses.
    number.remove_prefix(1);
    if (number.starts_with('-')) {
        return std::nullopt;
    }
    return number;
}

// Returns the position of the first non-digit from `at` on; getting `at` itself back means there
// was no digit.
std::size_t SkipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && IsDigit(text[at])) {
        ++at;
    }
    return at;
}

// std::from_chars would also take "inf", "nan" and hexadecimal forms.
bool IsDecimalFloat(std::string_view number) {
    std::size_t at = number.starts_with('-') ? 1 : 0;
    const std::size_t integerEnd = SkipDigits(number, at);
    std::size_t digitCount = integerEnd - at;
    at = integerEnd;
    if (at < number.size() && number[at] == '.') {
        const std::size_t fractionEnd = SkipDigits(number, at + 1);
        // The extra 1 is the point itself: ".5" counts 2 - 0 - 1 = 1 digit, while a lone "."
        // counts none and fails below.
        digitCount += fractionEnd - at - 1;
        at = fractionEnd;
    }
    if (digitCount == 0) {
        return false;
    }
    if (at < number.size() && (number[at] == 'e' || number[at] == 'E')) {
        ++at;
        if (at < number.size() && (number[at] == '+' || number[at] == '-')) {
            ++at;
        }
        const std::size_t exponentEnd = SkipDigits(number, at);
        // An exponent mark needs at least one digit after it, so "1e" and "1e+" are refused.
        if (exponentEnd == at) {
            return false;
        }
        at = exponentEnd;
    }
    return at == number.size();
}

// Absent text passes straight through as no value, so callers need no check of their own. Number
// must be a type std::from_chars can read.
template <typename Number>
std::optional<Number> ParseNumber(std::optional<std::string_view> text) {
    if (!text) {
        return std::nullopt;
    }
    const std::optional<std::string_view> number = WithoutPlusSign(platform::TrimWhiteSpace(*text));
    if (!number) {
        return std::nullopt;
    }
    if constexpr (std::is_floating_point_v<Number>) {
        if (!IsDecimalFloat(*number)) {
            return std::nullopt;
        }
    }
    Number value{};
    const char* end = number->data() + number->size();
    const auto [stop, error] = std::from_chars(number->data(), end, value);
    // Both tests are needed: "12a" converts without an error but stops before the end, while an
    // out-of-range number is consumed whole and shows only in the error. Empty text fails as an
    // error too.
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

// `lowerCase` must already be in lower case, since only `text` is folded; a capital in it would
// never match.
bool EqualsIgnoringAsciiCase(std::string_view text, std::string_view lowerCase) {
    if (text.size() != lowerCase.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != lowerCase[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

bool EmptyOrNull(std::optional<std::string_view> text) {
    return !text || text->empty();
}

bool IsNullOrWhitespace(std::optional<std::string_view> text) {
    if (!text) {
        return true;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text->data());
    const auto length = static_cast<std::int32_t>(text->size());
    std::int32_t offset = 0;
    while (offset < length) {
        UChar32 character = 0;
        U8_NEXT(bytes, offset, length, character);
        // U8_NEXT gives a negative character for malformed UTF-8, which counts as content rather
        // than white space. Empty text never enters the loop and so counts as blank.
        if (character < 0 || !u_isUWhiteSpace(character)) {
            return false;
        }
    }
    return true;
}

std::optional<int> TryIntParse(std::optional<std::string_view> text) {
    return ParseNumber<int>(text);
}
std::optional<std::int64_t> TryLongParse(std::optional<std::string_view> text) {
    return ParseNumber<std::int64_t>(text);
}
std::optional<float> TryFloatParse(std::optional<std::string_view> text) {
    return ParseNumber<float>(text);
}
std::optional<double> TryDoubleParse(std::optional<std::string_view> text) {
    return ParseNumber<double>(text);
}

std::optional<platform::BigInteger> TryBigIntegerParse(std::optional<std::string_view> text) {
    if (!text) {
        return std::nullopt;
    }
    // The shape of the number is checked by the platform parser alone; ParseNumber's sign and
    // range handling does not apply here.
    return platform::ParseBigInteger(platform::TrimWhiteSpace(*text));
}

std::optional<bool> TryBoolParse(std::optional<std::string_view> text) {
    if (!text) {
        return std::nullopt;
    }
    const std::string_view word = platform::TrimWhiteSpace(*text);
    if (EqualsIgnoringAsciiCase(word, "true")) {
        return true;
    }
    if (EqualsIgnoringAsciiCase(word, "false")) {
        return false;
    }
    return std::nullopt;
}

// A result of 0 may mean the text "0" or a failure; callers that must tell them apart need
// TryIntParse. The same holds for the other plain forms.
int IntParse(std::optional<std::string_view> text) {
    return TryIntParse(text).value_or(0);
}
std::int64_t LongParse(std::optional<std::string_view> text) {
    return TryLongParse(text).value_or(0);
}
float FloatParse(std::optional<std::string_view> text) {
    return TryFloatParse(text).value_or(0.0f);
}
double DoubleParse(std::optional<std::string_view> text) {
    return TryDoubleParse(text).value_or(0.0);
}
platform::BigInteger BigIntegerParse(std::optional<std::string_view> text) {
    return TryBigIntegerParse(text).value_or(0);
}
bool BoolParse(std::optional<std::string_view> text) {
    return TryBoolParse(text).value_or(false);
}

std::string FirstLetterToUpperCase(std::optional<std::string_view> text) {
    if (EmptyOrNull(text)) {
        throw std::invalid_argument("There is no first letter");
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text->data());
    const auto length = static_cast<std::int32_t>(text->size());
    std::int32_t firstEnd = 0;
    UChar32 first = 0;
    U8_NEXT(bytes, firstEnd, length, first);
    // Text that starts with malformed UTF-8 comes back unchanged, as there is no character to
    // convert.
    if (first < 0) {
        return std::string(*text);
    }
    std::uint8_t upper[U8_MAX_LENGTH];
    std::int32_t upperLength = 0;
    // The capital can take a different number of bytes: the two-byte dotless "ı" becomes the
    // one-byte "I". It is therefore encoded apart and joined to the rest, not written over the old
    // bytes. u_toupper maps one character to one, so "ß" stays as it is.
    U8_APPEND_UNSAFE(upper, upperLength, u_toupper(first));
    return std::string(reinterpret_cast<const char*>(upper), static_cast<std::size_t>(upperLength)) +
           std::string(text->substr(static_cast<std::size_t>(firstEnd)));
}

} // namespace StringExtensions
