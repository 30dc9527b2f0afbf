/*
 * Implements an arbitrary-precision integer by keeping a cpp_int alive inside a raw byte buffer.
 * The constructors create the number in place, the destructor ends it, and the operations between
 * them reach it through Access. Free functions that compute a new cpp_int wrap it with
 * Access::From, while parsing goes through ParseBigInteger, which the text constructor shares.
 */
#include "platform/BigInteger.hpp"

#include "platform/InvariantFormat.hpp"

#include <boost/multiprecision/cpp_int.hpp>
#include <iterator>
#include <limits>
#include <new>
#include <ostream>
#include <stdexcept>

namespace platform {

using Number = boost::multiprecision::cpp_int;

// The one place that views the buffer as a cpp_int. Of requires that a constructor has already
// created the number there; std::launder is needed because the pointer comes from the byte array,
// not from the placement new. The assertion stops the build if cpp_int outgrows the buffer, in
// which case kSize or kAlignment must be raised.
struct BigInteger::Access {
    static_assert(sizeof(Number) <= kSize && alignof(Number) <= kAlignment,
                  "BigInteger's buffer must hold a cpp_int");

    static Number& Of(BigInteger& value) { return *std::launder(reinterpret_cast<Number*>(value._storage)); }
    static const Number& Of(const BigInteger& value) {
        return *std::launder(reinterpret_cast<const Number*>(value._storage));
    }
    // The default constructor first puts a zero in the buffer, so the assignment has a live number
    // to replace.
    static BigInteger From(Number number) {
        BigInteger value;
        Of(value) = std::move(number);
        return value;
    }
};

namespace {
using Access = BigInteger::Access;
} // namespace

// Each constructor that does not delegate must create exactly one Number in the buffer, because
// the destructor destroys one unconditionally.
BigInteger::BigInteger() noexcept {
    new (_storage) Number();
}

BigInteger::BigInteger(Widened, long long value) {
    new (_storage) Number(value);
}

BigInteger::BigInteger(Widened, unsigned long long value) {
    new (_storage) Number(value);
}

// Throwing before the placement new leaves nothing to clean up, since the destructor does not run
// for an object whose constructor threw.
BigInteger::BigInteger(std::string_view text) {
    std::optional<BigInteger> parsed = ParseBigInteger(text);
    if (!parsed) {
        throw std::invalid_argument("Not a decimal integer: \"" + std::string(text) + "\"");
    }
    new (_storage) Number(std::move(Access::Of(*parsed)));
}

BigInteger::BigInteger(const BigInteger& other) {
    new (_storage) Number(Access::Of(other));
}

// The source still holds a live Number after the move, which its own destructor ends later.
BigInteger::BigInteger(BigInteger&& other) noexcept {
    new (_storage) Number(std::move(Access::Of(other)));
}

// Assigns to the existing number; constructing a new one over it would leak any digits it had
// allocated.
BigInteger& BigInteger::operator=(const BigInteger& other) {
    Access::Of(*this) = Access::Of(other);
    return *this;
}

BigInteger& BigInteger::operator=(BigInteger&& other) noexcept {
    Access::Of(*this) = std::move(Access::Of(other));
    return *this;
}

BigInteger::~BigInteger() {
    Access::Of(*this).~Number();
}

BigInteger& BigInteger::operator+=(const BigInteger& other) {
    Access::Of(*this) += Access::Of(other);
    return *this;
}

BigInteger& BigInteger::operator-=(const BigInteger& other) {
    Access::Of(*this) -= Access::Of(other);
    return *this;
}

BigInteger& BigInteger::operator*=(const BigInteger& other) {
    Access::Of(*this) *= Access::Of(other);
    return *this;
}

BigInteger& BigInteger::operator<<=(unsigned bits) {
    Access::Of(*this) <<= bits;
    return *this;
}

BigInteger BigInteger::operator-() const {
    return Access::From(-Access::Of(*this));
}

bool operator==(const BigInteger& a, const BigInteger& b) noexcept {
    return Access::Of(a) == Access::Of(b);
}

// compare returns a negative, zero or positive int, and comparing that with 0 turns it into a
// strong_ordering.
std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) noexcept {
    return Access::Of(a).compare(Access::Of(b)) <=> 0;
}

int BigInteger::Sign() const noexcept {
    return Access::Of(*this).sign();
}

// The sign is dropped, so a caller that needs it back must keep Sign() as well: -258 gives the
// bytes 2, 1, and FromMagnitudeBytes needs negative set to restore it.
std::vector<std::uint8_t> BigInteger::MagnitudeBytes() const {
    std::vector<std::uint8_t> bytes;
    const Number magnitude = boost::multiprecision::abs(Access::Of(*this));
    boost::multiprecision::export_bits(magnitude, std::back_inserter(bytes), 8, /*msv_first=*/false);
    return bytes;
}

BigInteger BigInteger::FromMagnitudeBytes(const std::vector<std::uint8_t>& bytes, bool negative) {
    Number number;
    boost::multiprecision::import_bits(number, bytes.begin(), bytes.end(), 8, /*msv_first=*/false);
    if (negative) {
        number = -number;
    }
    return Access::From(std::move(number));
}

std::optional<BigInteger> ParseBigInteger(std::string_view text) {
    text = TrimWhiteSpace(text);
    // The sign is noted before it is cut off. Only one is removed, so "+-5" fails the digit check,
    // and a lone "-" fails as empty. For " -007 " the steps give "-007", then "007", then "7", and
    // the result is -7.
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    // cpp_int reads a leading "0" as an octal prefix, so the zeros must go first.
    const std::size_t firstSignificant = text.find_first_not_of('0');
    // Digits that are all zeros leave nothing to parse, so "000" and "-0" both end here as 0.
    if (firstSignificant == std::string_view::npos) {
        return BigInteger(0);
    }
    Number value(std::string(text.substr(firstSignificant)));
    // Negating a cpp_int yields an expression type, so it is converted to Number to give both
    // branches the same type.
    return Access::From(negative ? Number(-value) : value);
}

std::string ToString(const BigInteger& value) {
    return Access::Of(value).str();
}

std::ostream& operator<<(std::ostream& out, const BigInteger& value) {
    return out << ToString(value);
}

BigInteger Abs(const BigInteger& value) {
    return Access::From(boost::multiprecision::abs(Access::Of(value)));
}

BigInteger PowerOfTwo(int exponent) {
    // Checked before the cast to unsigned, which would turn -1 into an enormous shift. An exponent
    // of 10 gives 1024.
    if (exponent < 0) {
        throw std::out_of_range("The exponent of a power of two must not be negative");
    }
    BigInteger value = 1;
    value <<= static_cast<unsigned>(exponent);
    return value;
}

std::optional<std::int64_t> ToInt64(const BigInteger& value) {
    const Number& number = Access::Of(value);
    // Both limits are themselves accepted: -2^63 converts, while 2^63 is one above the maximum and
    // yields nothing.
    if (number < std::numeric_limits<std::int64_t>::min() ||
        number > std::numeric_limits<std::int64_t>::max()) {
        return std::nullopt;
    }
    return number.convert_to<std::int64_t>();
}

double ToDouble(const BigInteger& value) {
    return Access::Of(value).convert_to<double>();
}

} // namespace platform
