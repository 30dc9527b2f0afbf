/*
 * Splits a big integer into magnitude and sign and masks each with random bytes. Writes and copies
 * go through SetValue, which draws new masks, while reads go through Value, which undoes the XOR.
 */
#include "platform/ObscuredBigInteger.hpp"

#include "platform/ObscuredDetail.hpp"

#include <sodium.h>

namespace platform {

ObscuredBigInteger& ObscuredBigInteger::operator=(const ObscuredBigInteger& other) {
    if (this != &other) {
        SetValue(other.Value());
    }
    return *this;
}

void ObscuredBigInteger::SetValue(const BigInteger& value) {
    std::vector<std::uint8_t> plain = value.MagnitudeBytes();
    // Both byte strings are finished in locals, so an exception up to here leaves the old mask and
    // masked bytes paired.
    std::vector<std::uint8_t> mask(plain.size());
    detail::RandomBytes(mask.data(), mask.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        plain[i] ^= mask[i];
    }
    _mask = std::move(mask);
    _masked = std::move(plain);
    std::uint8_t signMask = 0;
    // A zero mask would store the sign plainly. With mask 0x5A a negative value is stored as 0x5B,
    // and the XOR in Value gives back 1.
    while (signMask == 0) {
        detail::RandomBytes(&signMask, 1);
    }
    _signMask = signMask;
    _signMasked = static_cast<std::uint8_t>((value.Sign() < 0 ? 1 : 0) ^ signMask);
}

BigInteger ObscuredBigInteger::Value() const {
    // The default move empties the vectors but merely copies the sign bytes, so the vector has to
    // tell this case.
    if (_masked.empty()) {
        return BigInteger(0); // a moved-from object
    }
    std::vector<std::uint8_t> plain(_masked.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        plain[i] = static_cast<std::uint8_t>(_masked[i] ^ _mask[i]);
    }
    BigInteger value = BigInteger::FromMagnitudeBytes(plain, (_signMasked ^ _signMask) != 0);
    // Unlike a plain fill before destruction, this call is not optimised away.
    sodium_memzero(plain.data(), plain.size());
    return value;
}

std::string ObscuredBigInteger::ToString() const {
    return platform::ToString(Value());
}

std::optional<ObscuredBigInteger> ObscuredBigInteger::Parse(std::string_view text) {
    auto value = ParseBigInteger(text);
    if (!value) {
        return std::nullopt;
    }
    return ObscuredBigInteger(*value);
}

} // namespace platform
