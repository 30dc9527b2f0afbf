#include "platform/BigInteger.hpp"

namespace platform {

std::optional<BigInteger> ParseBigInteger(std::string_view text) {
    std::size_t i = 0;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        i = 1;
    }
    if (i == text.size()) {
        return std::nullopt;
    }
    for (std::size_t k = i; k < text.size(); ++k) {
        if (text[k] < '0' || text[k] > '9') {
            return std::nullopt;
        }
    }
    BigInteger value(std::string(text.substr(i)));
    return text[0] == '-' ? BigInteger(-value) : value;
}

std::string ToString(const BigInteger& value) { return value.str(); }

} // namespace platform
