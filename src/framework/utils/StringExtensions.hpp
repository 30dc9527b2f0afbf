#pragma once

#include "platform/BigInteger.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Text helpers shared by every reader of stored, remote and typed-in text. Numbers are read
// in the invariant form whatever the machine's locale; absent text is std::nullopt.
//
// Parse rules: white space (tab, line feed, vertical tab, form feed, carriage return, space)
// may surround the value. Integers are an optional sign and decimal digits; floating-point
// numbers are an optional sign, digits with an optional '.' (at least one digit in all) and
// an optional exponent ('e' or 'E', optional sign, digits); truth values are "true" or
// "false" in any case. Nothing else is accepted: no thousands separators, hexadecimal,
// infinities or NaN. A value out of the type's range is a failure. The plain forms give 0
// (false) on failure, the Try forms nothing.
namespace StringExtensions {

bool EmptyOrNull(std::optional<std::string_view> text);
bool IsNullOrWhitespace(std::optional<std::string_view> text);

int IntParse(std::optional<std::string_view> text);
std::int64_t LongParse(std::optional<std::string_view> text);
float FloatParse(std::optional<std::string_view> text);
double DoubleParse(std::optional<std::string_view> text);
platform::BigInteger BigIntegerParse(std::optional<std::string_view> text);
bool BoolParse(std::optional<std::string_view> text);

std::optional<int> TryIntParse(std::optional<std::string_view> text);
std::optional<std::int64_t> TryLongParse(std::optional<std::string_view> text);
std::optional<float> TryFloatParse(std::optional<std::string_view> text);
std::optional<double> TryDoubleParse(std::optional<std::string_view> text);
std::optional<platform::BigInteger> TryBigIntegerParse(std::optional<std::string_view> text);
std::optional<bool> TryBoolParse(std::optional<std::string_view> text);

// Upper-cases the first character by the language-neutral rules and keeps the rest.
// Throws std::invalid_argument("There is no first letter") for absent or empty text.
std::string FirstLetterToUpperCase(std::optional<std::string_view> text);

} // namespace StringExtensions
