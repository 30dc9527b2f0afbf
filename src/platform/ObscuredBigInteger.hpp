#pragma once

#include "platform/BigInteger.hpp"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// An arbitrary-precision integer kept masked in memory: its magnitude is held as
// little-endian bytes XORed with a random byte string of the same length (libsodium),
// its sign as a masked byte. The mask is renewed on every write and for every copy;
// reading decodes into a plain BigInteger. A deterrent against memory editing, not a
// cryptographic protection (the length of the byte string shows the rough magnitude).
class ObscuredBigInteger {
public:
    ObscuredBigInteger() : ObscuredBigInteger(BigInteger(0)) {}
    ObscuredBigInteger(const BigInteger& value) { SetValue(value); } // NOLINT(google-explicit-constructor)
    ObscuredBigInteger(std::int64_t value) : ObscuredBigInteger(BigInteger(value)) {} // NOLINT
    ObscuredBigInteger(int value) : ObscuredBigInteger(BigInteger(value)) {}          // NOLINT
    ObscuredBigInteger(const ObscuredBigInteger& other) { SetValue(other.Value()); }
    ObscuredBigInteger(ObscuredBigInteger&& other) noexcept = default;
    ObscuredBigInteger& operator=(const ObscuredBigInteger& other);
    ObscuredBigInteger& operator=(ObscuredBigInteger&& other) noexcept = default;
    ObscuredBigInteger& operator=(const BigInteger& value) {
        SetValue(value);
        return *this;
    }
    ~ObscuredBigInteger() = default;

    BigInteger Value() const;
    void SetValue(const BigInteger& value);

    ObscuredBigInteger& operator+=(const BigInteger& amount) {
        SetValue(Value() + amount);
        return *this;
    }
    ObscuredBigInteger& operator-=(const BigInteger& amount) {
        SetValue(Value() - amount);
        return *this;
    }

    // Plain decimal text, and its parse (the rules of ParseBigInteger).
    std::string ToString() const;
    static std::optional<ObscuredBigInteger> Parse(std::string_view text);

    friend bool operator==(const ObscuredBigInteger& a, const ObscuredBigInteger& b) {
        return a.Value() == b.Value();
    }
    friend std::strong_ordering operator<=>(const ObscuredBigInteger& a, const ObscuredBigInteger& b) {
        return a.Value() <=> b.Value();
    }
    friend bool operator==(const ObscuredBigInteger& a, const BigInteger& b) { return a.Value() == b; }
    friend std::strong_ordering operator<=>(const ObscuredBigInteger& a, const BigInteger& b) {
        return a.Value() <=> b;
    }

    // The masked magnitude as held in memory; for tests that check no plain bytes are kept.
    const std::vector<std::uint8_t>& MaskedBytesForTesting() const { return _masked; }

private:
    std::vector<std::uint8_t> _mask;
    std::vector<std::uint8_t> _masked;
    std::uint8_t _signMask = 0;
    std::uint8_t _signMasked = 0;
};

} // namespace platform
