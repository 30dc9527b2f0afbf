#pragma once

#include <boost/multiprecision/cpp_int.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Scores and block numbers outgrow 64 bits, so they are arbitrary-precision. A BigInteger is built
// from any built-in integer directly (BigInteger(std::int64_t{-5})).
using BigInteger = boost::multiprecision::cpp_int;

// Decimal digits with an optional "+" or "-", optionally surrounded by white space; leading zeros are
// plain decimal ("007" is 7). Anything else yields nothing.
std::optional<BigInteger> ParseBigInteger(std::string_view text);
// Decimal digits with a leading "-" when negative.
std::string ToString(const BigInteger& value);

// 2 to the power `exponent`; a block of power p shows this number. Throws std::out_of_range for a
// negative exponent.
BigInteger PowerOfTwo(int exponent);

// The value when it fits in 64 bits, otherwise nothing.
std::optional<std::int64_t> ToInt64(const BigInteger& value);
// The nearest double (halves to even); beyond the largest finite double, an infinity of the value's sign.
double ToDouble(const BigInteger& value);

} // namespace platform
