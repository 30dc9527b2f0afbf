/*
 * Turns numbers and booleans into text and back without regard to the locale, building on
 * std::to_chars and std::from_chars. The number parsers share ParseWhole, which accepts a text
 * only if all of it fits the type. FormatDouble and FormatFloat share FormatShortest, which lays
 * out the shortest digits that read back as the same value. Both FormatN forms produce plain
 * digits first and leave the sign, commas and point to Grouped.
 */
#include "platform/InvariantFormat.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace platform {

namespace {

bool IsWhiteSpace(char c) {
    // The range from tab to carriage return covers the five ASCII control blanks; blanks outside
    // ASCII are not recognised.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// `word` must be lower-case letters: setting bit 0x20 turns an upper-case ASCII letter into its
// lower-case form and leaves a lower-case one as it is.
bool EqualsAnyCase(std::string_view text, std::string_view word) {
    return text.size() == word.size() &&
           std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) { return (a | 0x20) == b; });
}

void CheckDecimals(int decimals) {
    if (decimals < 0 || decimals > 99) {
        throw std::out_of_range("Format specifier precision must be between 0 and 99");
    }
}

// Integer digits with "," between groups of three, then "." and the fraction digits when there are any.
std::string Grouped(bool negative, std::string_view integerDigits, std::string_view fractionDigits) {
    std::string out;
    out.reserve(integerDigits.size() * 4 / 3 + fractionDigits.size() + 3);
    if (negative) {
        out.push_back('-');
    }
    for (std::size_t i = 0; i < integerDigits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits remains: "1234567" gets them before
        // indexes 1 and 4, giving "1,234,567".
        if (i != 0 && (integerDigits.size() - i) % 3 == 0) {
            out.push_back(',');
        }
        out.push_back(integerDigits[i]);
    }
    if (!fractionDigits.empty()) {
        out.push_back('.');
        out.append(fractionDigits);
    }
    return out;
}

std::optional<std::string> SpecialValueText(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    return std::nullopt;
}

// `text` without a leading "+", which from_chars does not take; nothing when the sign is doubled.
std::optional<std::string_view> WithoutPlus(std::string_view text) {
    text = TrimWhiteSpace(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    return text;
}

// White space around the text and one leading "+" are accepted. Empty text and numbers out of
// range for T give nothing, such as "3000000000" for an int.
template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
    const auto body = WithoutPlus(text);
    if (!body || body->empty()) {
        return std::nullopt;
    }
    T value{};
    const char* end = body->data() + body->size();
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<T>) {
        result = std::from_chars(body->data(), end, value, std::chars_format::general);
    } else {
        result = std::from_chars(body->data(), end, value);
    }
    // from_chars stops at the first character it cannot use, so "12abc" is a success for it;
    // comparing with the end is what rejects such a text.
    if (result.ec != std::errc() || result.ptr != end) {
        return std::nullopt;
    }
    return value;
}

// Chooses between plain and scientific layout from the position of the decimal point.
// `generalPrecision` is the number of integer digits up to which plain layout is kept; it does not
// round the value.
template <typename T>
std::string FormatShortest(T value, int generalPrecision) {
    if (auto special = SpecialValueText(static_cast<double>(value))) {
        return *special;
    }
    // Shortest scientific text, e.g. "-1.2345e+15", split into sign, digits and decimal exponent.
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    const bool negative = text.front() == '-';
    const std::size_t exponentAt = text.find('e');
    std::string digits;
    for (const char c : text.substr(negative ? 1 : 0, exponentAt - (negative ? 1 : 0))) {
        if (c != '.') {
            digits.push_back(c);
        }
    }
    std::string out = negative ? "-" : "";
    // The sign is already in `out`, so negative zero comes out as "-0".
    if (digits == "0") {
        return out + "0";
    }
    const int exponent = *ParseInt32(text.substr(exponentAt + 1));
    // Position of the decimal point after the first `pointAt` digits (negative: zeros in between).
    const int pointAt = exponent + 1;
    // A value with more digits than the precision raises the limit, so a double with 17
    // significant digits and 17 integer digits is still written plainly.
    const int maxDigits = std::max(static_cast<int>(digits.size()), generalPrecision);
    // With precision 15, 1e14 has its point after 15 digits and is written in full, while 1e15
    // becomes "1E+15". On the small side 0.00012 (point at -3) stays plain and 0.000012 (point at
    // -4) becomes "1.2E-05".
    const bool scientific = pointAt > maxDigits || pointAt < -3;
    const int integerDigits = scientific ? 1 : pointAt;
    if (integerDigits > 0) {
        out.append(digits, 0, std::min<std::size_t>(digits.size(), static_cast<std::size_t>(integerDigits)));
        // Fills up integer places beyond the significant digits: 1200 has digits "12" and point 4,
        // so two zeros follow.
        out.append(static_cast<std::size_t>(std::max(0, integerDigits - static_cast<int>(digits.size()))),
                   '0');
    } else {
        out.push_back('0');
    }
    if (static_cast<int>(digits.size()) > integerDigits) {
        out.push_back('.');
        // Zeros between the point and the first digit: for 0.00012 `integerDigits` is -3, giving
        // "0." + "000" + "12".
        out.append(static_cast<std::size_t>(std::max(0, -integerDigits)), '0');
        out.append(digits, static_cast<std::size_t>(std::max(0, integerDigits)));
    }
    if (scientific) {
        out += exponent < 0 ? "E-" : "E+";
        out += FormatD(exponent < 0 ? -exponent : exponent, 2);
    }
    return out;
}

} // namespace

std::string_view TrimWhiteSpace(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string FormatD(std::int64_t value, int width) {
    // The magnitude as unsigned, so that the smallest int64 has one too.
    const std::uint64_t magnitude =
        value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
    const auto length = static_cast<int>(result.ptr - buffer.data());
    std::string out = value < 0 ? "-" : "";
    // The width counts digits without the sign: -5 with width 3 gives "-005". Longer numbers are
    // not cut.
    out.append(static_cast<std::size_t>(std::max(0, width - length)), '0');
    out.append(buffer.data(), static_cast<std::size_t>(length));
    return out;
}

// Does not pass through double, so large values keep every digit; the fraction is only zeros.
std::string FormatN(std::int64_t value, int decimals) {
    CheckDecimals(decimals);
    const std::string digits = FormatD(value, 1);
    const bool negative = value < 0;
    return Grouped(negative, std::string_view(digits).substr(negative ? 1 : 0),
                   std::string(static_cast<std::size_t>(decimals), '0'));
}

std::string FormatN(double value, int decimals) {
    CheckDecimals(decimals);
    if (auto special = SpecialValueText(value)) {
        return *special;
    }
    // Every finite double has an exact decimal expansion of at most 1074 fraction digits, so this text
    // is exact and can be rounded by hand, halves away from zero.
    static constexpr int exactFractionDigits = 1074;
    // Room for the integer digits of the largest double, of which there are 309, the point and the
    // whole fraction.
    std::array<char, 310 + 1 + exactFractionDigits> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                      std::chars_format::fixed, exactFractionDigits);
    const std::string_view exact(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t point = exact.find('.');
    std::string digits(exact.substr(0, point));
    digits.append(exact.substr(point + 1, static_cast<std::size_t>(decimals)));
    // Since the expansion is exact, the next digit alone decides: 0.125 to two places gives
    // "0.13", but 2.675 gives "2.67" because the nearest double lies slightly below it.
    if (exact[point + 1 + static_cast<std::size_t>(decimals)] >= '5') {
        std::size_t i = digits.size();
        // Carries through nines: 999.5 without decimals turns "999" into "000", and the inserted 1
        // makes it "1,000".
        while (i > 0 && digits[i - 1] == '9') {
            digits[--i] = '0';
        }
        if (i == 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[i - 1];
        }
    }
    // A negative value that rounds to zero loses its sign: -0.004 to two places is "0.00".
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    // Measured after the carry, so that an added leading digit falls into the integer part.
    const std::size_t integerLength = digits.size() - static_cast<std::size_t>(decimals);
    const std::string_view all(digits);
    return Grouped(value < 0 && !zero, all.substr(0, integerLength), all.substr(integerLength));
}

double RoundHalfToEven(double value) {
    if (std::fabs(value - std::trunc(value)) == 0.5) {
        // Halving a tie leaves a quarter or three quarters, which round cannot tie on; doubling
        // then gives the even neighbour. 2.5 goes by 1.25 and 1 to 2, and 3.5 by 1.75 and 2 to 4.
        return 2.0 * std::round(value / 2.0);
    }
    return std::round(value);
}

double RoundHalfAwayFromZero(double value) {
    return std::round(value);
}

std::string FormatDouble(double value) {
    return FormatShortest(value, 15);
}

std::string FormatFloat(float value) {
    // Passed on as a float, so the digits are the shortest for that type: 0.1f gives "0.1".
    return FormatShortest(value, 7);
}

std::optional<int> ParseInt32(std::string_view text) {
    return ParseWhole<int>(text);
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return ParseWhole<std::int64_t>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseWhole<double>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseWhole<float>(text);
}

std::string FormatBoolean(bool value) {
    return value ? "True" : "False";
}

// Accepts the two words in any letter case with white space around them; numbers such as "1" give
// nothing.
std::optional<bool> ParseBoolean(std::string_view text) {
    text = TrimWhiteSpace(text);
    if (EqualsAnyCase(text, "true")) {
        return true;
    }
    if (EqualsAnyCase(text, "false")) {
        return false;
    }
    return std::nullopt;
}

// Gives the double nearest to the float's short decimal text: 0.1f becomes 0.1, where a plain
// conversion would give about 0.10000000149.
double DecimalOf(float value) {
    return ParseDouble(FormatFloat(value)).value_or(static_cast<double>(value));
}

} // namespace platform
