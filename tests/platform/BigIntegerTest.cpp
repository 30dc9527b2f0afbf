/*
 * Checks the conversions around BigInteger: text in and out, powers of two, and narrowing to int64
 * and double. Bad input is reported in two ways: parsing and narrowing to int64 return an empty
 * result, while a negative exponent throws.
 */
#include "platform/BigInteger.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

namespace platform {
namespace {

TEST(BigIntegerTest, ParsesSignedDecimalTextAndPrintsItBack) {
    struct Row {
        const char* text;
        const char* printed;
    };
    const Row rows[] = {
        {"0", "0"},
        {"-0", "0"},
        {"007", "7"}, // decimal, never octal
        {"-0123", "-123"},
        {"0000", "0"},
        {"+42", "42"},
        {" 12\t", "12"},
        {"123456789012345678901234567890", "123456789012345678901234567890"},
        {"-98765432109876543210", "-98765432109876543210"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const auto value = ParseBigInteger(row.text);
        // Stops at the first unparsed row, since the next line dereferences the value.
        ASSERT_TRUE(value);
        EXPECT_EQ(ToString(*value), row.printed);
    }
    // Blanks may surround a number but not split it, and one sign is the limit.
    for (const char* bad : {"", " ", "-", "+", "--1", "+-1", "12a", "1.0", "1e3", "0x10", "1 2", "1,000"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseBigInteger(bad));
    }
}

TEST(BigIntegerTest, PowersOfTwoGrowPastSixtyFourBits) {
    EXPECT_EQ(PowerOfTwo(0), 1);
    EXPECT_EQ(PowerOfTwo(11), 2048);
    EXPECT_EQ(ToString(PowerOfTwo(64)), "18446744073709551616");
    EXPECT_EQ(ToString(PowerOfTwo(100)), "1267650600228229401496703205376");
    EXPECT_THROW(PowerOfTwo(-1), std::out_of_range);
}

TEST(BigIntegerTest, ConvertsToInt64OnlyInRangeAndToTheNearestDouble) {
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    constexpr auto min = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(ToInt64(BigInteger(max)), max);
    EXPECT_EQ(ToInt64(BigInteger(min)), min);
    EXPECT_EQ(ToInt64(BigInteger(-5)), -5);
    EXPECT_FALSE(ToInt64(BigInteger(max) + 1));
    EXPECT_FALSE(ToInt64(BigInteger(min) - 1));

    // Just above 2^53 doubles are 2 apart, so 2^53 + 1 and 2^53 + 3 both lie halfway: the first
    // rounds down to 2^53, the second up to 2^53 + 4.
    EXPECT_EQ(ToDouble(PowerOfTwo(53) + 1), 9'007'199'254'740'992.0); // halfway: to even
    EXPECT_EQ(ToDouble(PowerOfTwo(53) + 3), 9'007'199'254'740'996.0);
    EXPECT_EQ(ToDouble(PowerOfTwo(1023)), std::ldexp(1.0, 1023));
    // 2^1023 still fits a double; 2^1024 is past the largest finite one and becomes infinity with
    // its sign kept.
    EXPECT_EQ(ToDouble(PowerOfTwo(1024)), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ToDouble(-PowerOfTwo(1024)), -std::numeric_limits<double>::infinity());
}

} // namespace
} // namespace platform
