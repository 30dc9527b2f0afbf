#include "platform/BigInteger.hpp"

#include "platform/InvariantFormat.hpp"

#include <limits>
#include <stdexcept>

namespace platform {

std::optional<BigInteger> ParseBigInteger(std::string_view text) {
    text = TrimWhiteSpace(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    // cpp_int reads a leading "0" as an octal prefix, so the zeros must go first.
    const std::size_t firstSignificant = text.find_first_not_of('0');
    if (firstSignificant == std::string_view::npos) {
        return BigInteger(0);
    }
    BigInteger value(std::string(text.substr(firstSignificant)));
    return negative ? BigInteger(-value) : value;
}

std::string ToString(const BigInteger& value) {
    return value.str();
}

BigInteger PowerOfTwo(int exponent) {
    if (exponent < 0) {
        throw std::out_of_range("The exponent of a power of two must not be negative");
    }
    BigInteger value = 1;
    value <<= static_cast<unsigned>(exponent);
    return value;
}

std::optional<std::int64_t> ToInt64(const BigInteger& value) {
    if (value < std::numeric_limits<std::int64_t>::min() ||
        value > std::numeric_limits<std::int64_t>::max()) {
        return std::nullopt;
    }
    return value.convert_to<std::int64_t>();
}

double ToDouble(const BigInteger& value) {
    return value.convert_to<double>();
}

} // namespace platform
