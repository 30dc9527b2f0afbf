/*
 * Checks that the two obscured number types behave like ordinary values while their memory does
 * not show the number. Each test builds an object from a plain value, copies or changes it, and
 * reads it back through Value or as decimal text. The memory tests search the raw bytes of
 * originals and copies for the plain number, and repeat this many times because the masks are
 * random.
 */
#include "platform/ObscuredBigInteger.hpp"
#include "platform/ObscuredInt.hpp"

#include <algorithm>
#include <boost/multiprecision/cpp_int.hpp>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace platform {
namespace {

// Looks for the needle at every byte offset, aligned or not. std::search returns the end of the
// haystack when nothing matches, hence the comparison with h + size.
bool Contains(const void* haystack, std::size_t size, const void* needle, std::size_t needleSize) {
    const auto* h = static_cast<const unsigned char*>(haystack);
    const auto* n = static_cast<const unsigned char*>(needle);
    return std::search(h, h + size, n, n + needleSize) != h + size;
}

// Read independently of BigInteger: Boost's own bytes for the same decimal text.
std::vector<unsigned char> LittleEndianMagnitude(const BigInteger& value) {
    std::vector<unsigned char> bytes;
    const boost::multiprecision::cpp_int magnitude = abs(boost::multiprecision::cpp_int(ToString(value)));
    // The final false puts the least significant byte first, so 256 becomes the bytes 0, 1. The
    // sign is already gone through abs.
    boost::multiprecision::export_bits(magnitude, std::back_inserter(bytes), 8, false);
    return bytes;
}

TEST(ObscuredInt, RoundTripsEveryKindOfValue) {
    for (std::int32_t value : {0, 1, -1, 42, -123456, std::numeric_limits<std::int32_t>::max(),
                               std::numeric_limits<std::int32_t>::min()}) {
        ObscuredInt obscured(value);
        EXPECT_EQ(obscured.Value(), value);
        // Assigning a plain integer to an existing object must replace the old value completely.
        // XOR gives a different number for each input and cannot overflow, even at the two limits.
        obscured = value ^ 0x5a5a;
        EXPECT_EQ(obscured.Value(), value ^ 0x5a5a);
    }
    EXPECT_EQ(ObscuredInt().Value(), 0);
}

TEST(ObscuredInt, CopiesCompareAndAssignAsValues) {
    ObscuredInt a(7);
    ObscuredInt b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(b.Value(), 7);
    // Changing the copy must leave the original at 7, so the two objects cannot share state.
    b += 5;
    EXPECT_EQ(b.Value(), 12);
    EXPECT_EQ(a.Value(), 7);
    EXPECT_LT(a, b);
    EXPECT_GT(b, 3);
    a = b;
    EXPECT_EQ(a, 12);
    a -= 20;
    EXPECT_EQ(a.Value(), -8);
    ObscuredInt big(std::numeric_limits<std::int32_t>::max());
    big += 1; // wraps, no undefined behaviour
    EXPECT_EQ(big.Value(), std::numeric_limits<std::int32_t>::min());
}

TEST(ObscuredInt, ObjectBytesDoNotHoldThePlainValue) {
    // The bytes of this value all differ, so a match means the whole number was found and not a
    // run of repeated bytes. The copy is searched as well, because copying could expose what
    // construction hid.
    const std::int32_t value = 0x13579BDF;
    for (int i = 0; i < 200; ++i) {
        ObscuredInt obscured(value);
        ObscuredInt copy = obscured;
        EXPECT_FALSE(Contains(&obscured, sizeof obscured, &value, sizeof value));
        EXPECT_FALSE(Contains(&copy, sizeof copy, &value, sizeof value));
        EXPECT_EQ(copy.Value(), value);
    }
}

TEST(ObscuredInt, MaskChangesOnEveryWriteAndCopy) {
    ObscuredInt a(99);
    ObscuredInt b(99);
    ObscuredInt c = a;
    // Same value, different bytes (the masks are random; equal masks are a 2^-32 chance).
    EXPECT_NE(std::memcmp(&a, &b, sizeof a), 0);
    // A copy takes a new mask instead of duplicating the bytes of its source. Comparing such
    // objects with memcmp therefore says nothing about their values; operator== does.
    EXPECT_NE(std::memcmp(&a, &c, sizeof a), 0);
}

TEST(ObscuredInt, TextFormIsPlainDecimal) {
    EXPECT_EQ(ObscuredInt(-42).ToString(), "-42");
    EXPECT_EQ(ObscuredInt(0).ToString(), "0");
    EXPECT_EQ(ObscuredInt::Parse("2147483647")->Value(), 2147483647);
    EXPECT_EQ(ObscuredInt::Parse("-2147483648")->Value(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(ObscuredInt::Parse("+5")->Value(), 5);
    // One past the 32-bit maximum is refused, not wrapped, unlike the arithmetic above, where
    // adding 1 to the maximum wraps.
    EXPECT_FALSE(ObscuredInt::Parse("2147483648"));
    EXPECT_FALSE(ObscuredInt::Parse(""));
    EXPECT_FALSE(ObscuredInt::Parse("12a"));
    // The entire text must be the number: leading blanks, trailing letters and fractions are
    // refused, and at most one sign may come first.
    EXPECT_FALSE(ObscuredInt::Parse(" 12"));
    EXPECT_FALSE(ObscuredInt::Parse("1.5"));
    EXPECT_FALSE(ObscuredInt::Parse("+-1"));
}

TEST(ObscuredBigInteger, RoundTripsSmallHugeAndNegative) {
    const BigInteger huge = *ParseBigInteger("123456789012345678901234567890123456789012345678901234567890");
    // 255 and 256 lie on either side of the step from one magnitude byte to two, and zero and the
    // negatives check that the sign is kept apart from the magnitude correctly.
    for (const BigInteger& value : {BigInteger(0), BigInteger(1), BigInteger(-1), BigInteger(255),
                                    BigInteger(256), huge, BigInteger(-huge)}) {
        ObscuredBigInteger obscured(value);
        EXPECT_EQ(obscured.Value(), value);
    }
    EXPECT_EQ(ObscuredBigInteger().Value(), 0);
}

TEST(ObscuredBigInteger, CopiesMovesCompareAndAssignAsValues) {
    ObscuredBigInteger a(BigInteger(1) << 100);
    ObscuredBigInteger b = a;
    EXPECT_EQ(a, b);
    b += 1;
    EXPECT_GT(b, a);
    EXPECT_EQ(b.Value(), (BigInteger(1) << 100) + 1);
    // From here on b is moved from and is not read again; the value is checked in its new owner.
    ObscuredBigInteger moved = std::move(b);
    EXPECT_EQ(moved.Value(), (BigInteger(1) << 100) + 1);
    a = moved;
    EXPECT_EQ(a, moved);
    // 2^100 + 1 - 2^101 is -2^100 + 1, so this subtraction also carries the value across zero.
    a -= (BigInteger(1) << 101);
    EXPECT_LT(a, BigInteger(0));
    EXPECT_EQ(a.Value(), -(BigInteger(1) << 100) + 1);
    // Assigning through a reference avoids the compiler warning that a direct a = a can raise.
    const ObscuredBigInteger& self = a;
    a = self; // self-assignment keeps the value
    EXPECT_EQ(a.Value(), -(BigInteger(1) << 100) + 1);
}

TEST(ObscuredBigInteger, MemoryDoesNotHoldThePlainMagnitude) {
    const BigInteger value = *ParseBigInteger("987654321098765432109876543210987654321");
    const auto plain = LittleEndianMagnitude(value);
    // With fewer than 8 bytes the search loop below would never run and the test would pass
    // without checking anything. This number needs 130 bits, so it has 17 bytes and gives 10
    // windows to search for.
    ASSERT_GE(plain.size(), 8u);
    for (int i = 0; i < 100; ++i) {
        ObscuredBigInteger obscured(value);
        ObscuredBigInteger copy = obscured;
        for (const ObscuredBigInteger* item : {&obscured, &copy}) {
            const auto& masked = item->MaskedBytesForTesting();
            // Masking keeps the length, so the store has one byte for each magnitude byte.
            EXPECT_EQ(masked.size(), plain.size());
            // No 8-byte run of the plain magnitude in the masked store or in the object.
            for (std::size_t at = 0; at + 8 <= plain.size(); ++at) {
                EXPECT_FALSE(Contains(masked.data(), masked.size(), plain.data() + at, 8));
                EXPECT_FALSE(Contains(item, sizeof *item, plain.data() + at, 8));
            }
        }
        EXPECT_EQ(copy.Value(), value);
    }
}

TEST(ObscuredBigInteger, TextFormIsPlainDecimal) {
    // The magnitude is 2^128, one more than 128 bits can hold, so the text form cannot come from a
    // built-in integer.
    EXPECT_EQ(ObscuredBigInteger(*ParseBigInteger("-340282366920938463463374607431768211456")).ToString(),
              "-340282366920938463463374607431768211456");
    EXPECT_EQ(ObscuredBigInteger().ToString(), "0");
    EXPECT_EQ(ObscuredBigInteger::Parse("18446744073709551616")->Value(), BigInteger(1) << 64);
    // Exponents are not understood, and a sign with no digits after it is not a number.
    EXPECT_FALSE(ObscuredBigInteger::Parse("12e3"));
    EXPECT_FALSE(ObscuredBigInteger::Parse(""));
    EXPECT_FALSE(ObscuredBigInteger::Parse("-"));
}

} // namespace
} // namespace platform
