/*
 * Checks the parsing of text into numbers and truth values, and a few tests and changes on text.
 * Each parser comes in two forms: the Try form returns an empty optional on failure, the plain
 * form returns zero or false. Missing text is accepted as input and fails like malformed text. The
 * shared table of malformed numbers is run through the integer and floating-point parsers alike,
 * so they agree on what surrounds a number.
 */
#include "framework/utils/StringExtensions.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using namespace StringExtensions;

// Texts that no number parse takes. Only ASCII white space may surround a number.
const char* const kMalformedNumbers[] = {
    "",      " ",    "+",   "-",   "--1",          "+-1",     "1-",
    "1,000", "0x10", "12a", "4 2", "\u0661\u0662", "\u00A01", "1\u00A0",
};

// Spaces, tabs and line ends around the number are skipped, and a leading plus is allowed. Both
// ends of the int range must parse, since the lowest value has no positive counterpart in an int.
TEST(StringExtensionsParseTest, IntegersTakeSignAndSurroundingSpace) {
    const struct {
        const char* text;
        int value;
    } rows[] = {
        {"42", 42},
        {" 42 ", 42},
        {"\t-7\r\n", -7},
        {"+5", 5},
        {"-0", 0},
        {"007", 7},
        {"2147483647", std::numeric_limits<int>::max()},
        {"-2147483648", std::numeric_limits<int>::min()},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(TryIntParse(row.text), row.value) << row.text;
        EXPECT_EQ(IntParse(row.text), row.value) << row.text;
    }
    EXPECT_EQ(TryLongParse("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(TryLongParse(" -9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    // Thirty digits are far beyond 64 bits, so this value cannot pass through a built-in integer
    // on the way.
    EXPECT_EQ(TryBigIntegerParse(" -123456789012345678901234567890 "),
              platform::BigInteger("-123456789012345678901234567890"));
    EXPECT_EQ(TryBigIntegerParse("+5"), platform::BigInteger(5));
}

// The malformed table includes Arabic-Indic digits and no-break spaces, so digits and spaces
// outside ASCII are refused.
TEST(StringExtensionsParseTest, FailuresGiveZeroAndTryFormsGiveNothing) {
    for (const char* text : kMalformedNumbers) {
        EXPECT_EQ(TryIntParse(text), std::nullopt) << text;
        EXPECT_EQ(TryLongParse(text), std::nullopt) << text;
        EXPECT_EQ(TryBigIntegerParse(text), std::nullopt) << text;
        EXPECT_EQ(TryDoubleParse(text), std::nullopt) << text;
        EXPECT_EQ(IntParse(text), 0) << text;
        EXPECT_EQ(BigIntegerParse(text), 0) << text;
        EXPECT_EQ(DoubleParse(text), 0.0) << text;
    }
    // The first two lie one step outside the int range and must fail rather than wrap or clamp;
    // the others are numbers, but not in integer form.
    for (const char* text : {"2147483648", "-2147483649", "1.5", "1e3"}) {
        EXPECT_EQ(TryIntParse(text), std::nullopt) << text;
    }
    EXPECT_EQ(TryLongParse("9223372036854775808"), std::nullopt);
    EXPECT_EQ(TryBigIntegerParse("1.0"), std::nullopt);

    EXPECT_EQ(TryIntParse(std::nullopt), std::nullopt);
    EXPECT_EQ(LongParse(std::nullopt), 0);
    EXPECT_EQ(FloatParse(std::nullopt), 0.0f);
    EXPECT_EQ(BigIntegerParse(std::nullopt), 0);
    EXPECT_FALSE(BoolParse(std::nullopt));
    // A real zero comes back as a value, which is how the Try form tells it from a failure.
    EXPECT_EQ(TryIntParse("0"), 0);
}

TEST(StringExtensionsParseTest, FloatingPointTakesDecimalAndExponentForms) {
    const struct {
        const char* text;
        double value;
    } rows[] = {
        {"1.5", 1.5},   {" -2.25 ", -2.25},  {"+.5", 0.5}, {"5.", 5.0},      {"1e3", 1000.0},
        {"1E-2", 0.01}, {"-1.5e+2", -150.0}, {"0", 0.0},   {"1e300", 1e300},
    };
    for (const auto& row : rows) {
        // Exact comparison is intended: the parser must give the same double as the compiler does
        // for the literal, even for 0.01.
        EXPECT_EQ(TryDoubleParse(row.text), row.value) << row.text;
        EXPECT_EQ(DoubleParse(row.text), row.value) << row.text;
    }
    EXPECT_EQ(TryFloatParse(" 0.25"), 0.25f);
    EXPECT_EQ(FloatParse("-3"), -3.0f);
    // Names for infinity and NaN, hexadecimal forms and an exponent without digits are refused.
    // 1e400 is beyond the range of a double and gives nothing instead of infinity.
    for (const char* text :
         {".", "e5", "1e", "1e+", "1.2.3", "1,5", "inf", "-Infinity", "nan", "0x1p3", "1e400"}) {
        EXPECT_EQ(TryDoubleParse(text), std::nullopt) << text;
        EXPECT_EQ(TryFloatParse(text), std::nullopt) << text;
    }
    // 1e39 fits a double but not a float, whose largest value is about 3.4e38, so the limit is
    // that of the target type.
    EXPECT_EQ(TryFloatParse("1e39"), std::nullopt);
    EXPECT_EQ(FloatParse("1e39"), 0.0f);
}

TEST(StringExtensionsParseTest, TruthValuesIgnoreCaseAndSurroundingSpace) {
    EXPECT_EQ(TryBoolParse("true"), true);
    EXPECT_EQ(TryBoolParse(" True\n"), true);
    EXPECT_EQ(TryBoolParse("FALSE"), false);
    // Only the two words count, in full; the digits 1 and 0 are not truth values.
    for (const char* text : {"", "yes", "1", "0", "tru", "true!", "t rue"}) {
        EXPECT_EQ(TryBoolParse(text), std::nullopt) << text;
        EXPECT_FALSE(BoolParse(text)) << text;
    }
}

TEST(StringExtensionsTextTest, EmptinessAndWhiteSpace) {
    EXPECT_TRUE(EmptyOrNull(std::nullopt));
    EXPECT_TRUE(EmptyOrNull(""));
    EXPECT_FALSE(EmptyOrNull(" "));

    // White space here includes Unicode spaces such as U+00A0, unlike in the number parsers, which
    // refuse it around a number.
    for (const char* text : {"", " ", " \t\r\n\v\f", "\u00A0\u2003\u3000\u2028"}) {
        EXPECT_TRUE(IsNullOrWhitespace(text)) << text;
    }
    EXPECT_TRUE(IsNullOrWhitespace(std::nullopt));
    // U+200B looks empty but is not white space; a stray continuation byte is not either.
    for (const char* text : {" a ", "\u200B", "\x80"}) {
        EXPECT_FALSE(IsNullOrWhitespace(text)) << text;
    }
    const std::optional<std::string> missing;
    EXPECT_TRUE(EmptyOrNull(missing));
}

// Only the first letter changes, so "aBC" becomes "ABC". It is taken as a whole character, since
// "é" and "я" are two bytes in UTF-8. "istanbul" gets a plain I, and a byte that is not valid
// UTF-8 is left alone.
TEST(StringExtensionsTextTest, FirstLetterToUpperCase) {
    const struct {
        const char* text;
        const char* result;
    } rows[] = {
        {"abc", "Abc"},     {"a", "A"},       {"Abc", "Abc"},       {"aBC", "ABC"},
        {"1abc", "1abc"},   {"élan", "Élan"}, {"яблоко", "Яблоко"}, {"istanbul", "Istanbul"},
        {"\xFFx", "\xFFx"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(FirstLetterToUpperCase(row.text), row.result) << row.text;
    }
    // Empty and missing text both throw, unlike in the parsers, where they give a default.
    for (const std::optional<std::string_view> text :
         {std::optional<std::string_view>(""), std::optional<std::string_view>()}) {
        try {
            FirstLetterToUpperCase(text);
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "There is no first letter");
        }
    }
}

} // namespace
