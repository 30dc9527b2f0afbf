#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers as invariant text: "." for decimals, "," for thousands, never the machine's locale.
namespace platform {

// Strips the white space that number and date parses allow around their text (tab to carriage
// return, and the blank).
std::string_view TrimWhiteSpace(std::string_view text);

// "{0:D<width>}": at least width digits, zero-padded, a "-" in front of negative values ("-05").
std::string FormatD(std::int64_t value, int width);

// "{0:N<decimals>}": thousands grouped with ",", exactly `decimals` digits after ".". Doubles are rounded
// on their exact decimal value with halves away from zero (so 0.125 gives "0.13" but 1.005, which is
// stored as 1.00499..., gives "1.00"). A result that rounds to zero carries no sign. NaN and infinities
// read "NaN", "Infinity", "-Infinity". `decimals` must be 0..99 (std::out_of_range otherwise).
std::string FormatN(double value, int decimals);
std::string FormatN(std::int64_t value, int decimals);
template <std::integral T>
std::string FormatN(T value, int decimals = 0) {
    return FormatN(static_cast<std::int64_t>(value), decimals);
}

// Nearest integer with halves to the even neighbour: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -2.5 -> -2.
double RoundHalfToEven(double value);
// Nearest integer with halves away from zero: 0.5 -> 1, 2.5 -> 3, -2.5 -> -3.
double RoundHalfAwayFromZero(double value);

// The shortest text that reads back to the same value, in the general layout: plain digits while the
// decimal point lies within 15 digits (7 for float) of the first one and no more than 3 zeros follow it,
// scientific beyond ("1E+15", "1.5E-05"); "-0", "NaN", "Infinity" and "-Infinity" for the special values.
std::string FormatDouble(double value);
std::string FormatFloat(float value);
// The decimal a float was written as, as a double: 4.99f gives 4.99, not 4.989999771.
double DecimalOf(float value);

// Invariant parses: optional surrounding white space, an optional "+" or "-", then the number and
// nothing else. Doubles take fixed or exponent notation and "Infinity"/"NaN" in any case. Values out of
// the type's range (including doubles beyond the largest finite one) give nothing.
std::optional<int> ParseInt32(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

// "True" and "False"; the parse takes either word in any case, with surrounding white space.
std::string FormatBoolean(bool value);
std::optional<bool> ParseBoolean(std::string_view text);

} // namespace platform
