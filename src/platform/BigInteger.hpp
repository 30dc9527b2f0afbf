#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Scores and block numbers outgrow 64 bits, so they are arbitrary-precision. A BigInteger is built
// from any built-in integer directly (BigInteger(std::int64_t{-5}), or 0 where one is expected) and
// takes the arithmetic the game needs.
//
// The number is Boost's cpp_int, held in a buffer inside the object (no allocation of its own; large
// values allocate inside cpp_int as they always did). Only BigInteger.cpp sees Boost, so the many
// files that carry a score around compile without parsing it.
class BigInteger {
public:
    BigInteger() noexcept;
    template <std::integral T>
    requires(!std::same_as<T, bool>)
        BigInteger(T value) // NOLINT(google-explicit-constructor): a number, as a built-in integer is
        : BigInteger(Widened{}, Widen(value)) {}
    // Decimal text as ParseBigInteger reads it; throws std::invalid_argument for anything else.
    explicit BigInteger(std::string_view text);

    BigInteger(const BigInteger& other);
    BigInteger(BigInteger&& other) noexcept;
    BigInteger& operator=(const BigInteger& other);
    BigInteger& operator=(BigInteger&& other) noexcept;
    ~BigInteger();

    BigInteger& operator+=(const BigInteger& other);
    BigInteger& operator-=(const BigInteger& other);
    BigInteger& operator*=(const BigInteger& other);
    BigInteger& operator<<=(unsigned bits);
    BigInteger operator-() const;

    friend BigInteger operator+(BigInteger a, const BigInteger& b) { return a += b; }
    friend BigInteger operator-(BigInteger a, const BigInteger& b) { return a -= b; }
    friend BigInteger operator*(BigInteger a, const BigInteger& b) { return a *= b; }
    friend BigInteger operator<<(BigInteger a, unsigned bits) { return a <<= bits; }

    friend bool operator==(const BigInteger& a, const BigInteger& b) noexcept;
    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) noexcept;

    // -1, 0 or 1.
    int Sign() const noexcept;
    // The magnitude as little-endian bytes (one zero byte for 0), and back.
    std::vector<std::uint8_t> MagnitudeBytes() const;
    static BigInteger FromMagnitudeBytes(const std::vector<std::uint8_t>& bytes, bool negative);

    // Reaches the cpp_int inside; complete in BigInteger.cpp only.
    struct Access;

private:
    struct Widened {};
    static long long Widen(std::signed_integral auto value) { return value; }
    static unsigned long long Widen(std::unsigned_integral auto value) { return value; }
    BigInteger(Widened, long long value);
    BigInteger(Widened, unsigned long long value);

    // Room for a cpp_int; BigInteger.cpp checks that it fits.
    static constexpr std::size_t kSize = 32;
    static constexpr std::size_t kAlignment = 16;
    alignas(kAlignment) std::byte _storage[kSize];
};

// Decimal digits with an optional "+" or "-", optionally surrounded by white space; leading zeros are
// plain decimal ("007" is 7). Anything else yields nothing.
std::optional<BigInteger> ParseBigInteger(std::string_view text);
// Decimal digits with a leading "-" when negative.
std::string ToString(const BigInteger& value);
// The decimal text, as ToString writes it.
std::ostream& operator<<(std::ostream& out, const BigInteger& value);

BigInteger Abs(const BigInteger& value);

// 2 to the power `exponent`; a block of power p shows this number. Throws std::out_of_range for a
// negative exponent.
BigInteger PowerOfTwo(int exponent);

// The value when it fits in 64 bits, otherwise nothing.
std::optional<std::int64_t> ToInt64(const BigInteger& value);
// The nearest double (halves to even); beyond the largest finite double, an infinity of the value's sign.
double ToDouble(const BigInteger& value);

} // namespace platform
