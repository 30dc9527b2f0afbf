#pragma once

#include <boost/multiprecision/cpp_int.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Scores and block numbers outgrow 64 bits, so they are arbitrary-precision.
using BigInteger = boost::multiprecision::cpp_int;

// Plain decimal text, optionally signed; anything else yields nothing.
std::optional<BigInteger> ParseBigInteger(std::string_view text);
std::string ToString(const BigInteger& value);

} // namespace platform
