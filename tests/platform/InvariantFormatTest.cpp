/*
 * Checks that numbers, booleans and dates turn into text, and numbers and booleans back again, in
 * one fixed form whatever locale is current. Tables of values and expected texts cover padding,
 * grouping, rounding and the shortest form that still reads back as the same number. The parsers
 * answer bad input with an empty result instead of throwing. The last fixture makes a
 * comma-decimal locale current, repeats key cases under it and then restores the classic locale
 * for later tests.
 */
#include "platform/InvariantFormat.hpp"

#include "platform/DateTimeFormat.hpp"
#include "platform/Json.hpp"

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <locale>
#include <random>
#include <stdexcept>

namespace platform {
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(InvariantFormatTest, IntegersArePaddedAndGrouped) {
    struct Row {
        std::int64_t value;
        int width;
        const char* d;
        const char* n0;
    };
    // The width counts digits without the sign, so -5 at width 2 is -05, and a longer number is
    // not cut. The lowest 64-bit value is here because it cannot be negated in its own type.
    const Row rows[] = {
        {0, 2, "00", "0"},
        {7, 2, "07", "7"},
        {-5, 2, "-05", "-5"},
        {123, 2, "123", "123"},
        {999, 9, "000000999", "999"},
        {1000, 1, "1000", "1,000"},
        {-1'234'567, 3, "-1234567", "-1,234,567"},
        {123'456'789, 0, "123456789", "123,456,789"},
        {std::numeric_limits<std::int64_t>::min(), 1, "-9223372036854775808", "-9,223,372,036,854,775,808"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(FormatD(row.value, row.width), row.d);
        EXPECT_EQ(FormatN(row.value, 0), row.n0);
    }
    EXPECT_EQ(FormatN(1234, 2), "1,234.00");
    EXPECT_EQ(FormatN(42), "42");
}

TEST(InvariantFormatTest, DoublesAreGroupedAndRoundedOnTheirExactDecimalValue) {
    struct Row {
        double value;
        int decimals;
        const char* text;
    };
    // A negative value that rounds to zero loses its sign, so -0.001 gives 0.00. 1e21 is past the
    // 64-bit integer range, so its digits cannot come from a cast to such an integer.
    const Row rows[] = {
        {1'234'567.891, 2, "1,234,567.89"},
        {1'234'567.891, 0, "1,234,568"},
        {0.125, 2, "0.13"}, // an exact half: away from zero
        {-0.125, 2, "-0.13"},
        {1.005, 2, "1.00"}, // stored as 1.00499999999999989...
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {999'999.999, 2, "1,000,000.00"},
        {0.0, 2, "0.00"},
        {-0.001, 2, "0.00"},
        {1e21, 0, "1,000,000,000,000,000,000,000"},
        {5e-324, 3, "0.000"},
        {Infinity, 2, "Infinity"},
        {-Infinity, 2, "-Infinity"},
        {NaN, 2, "NaN"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(FormatN(row.value, row.decimals), row.text);
    }
    EXPECT_THROW(FormatN(1.0, -1), std::out_of_range);
    EXPECT_THROW(FormatN(1.0, 100), std::out_of_range);
}

TEST(InvariantFormatTest, RoundingHalvesEitherToEvenOrAwayFromZero) {
    struct Row {
        double value;
        double halfToEven;
        double awayFromZero;
    };
    // The last two rows fail if rounding is done as floor(x + 0.5): 0.49999999999999994 + 0.5
    // comes out as 1, and 4,503,599,627,370,497 + 0.5 lands on the next even integer.
    const Row rows[] = {
        {0.5, 0, 1},
        {1.5, 2, 2},
        {2.5, 2, 3},
        {-2.5, -2, -3},
        {-0.5, 0, -1},
        {-3.5, -4, -4},
        {2.4, 2, 2},
        {2.6, 3, 3},
        {-2.6, -3, -3},
        {0.49999999999999994, 0, 0},
        {4'503'599'627'370'497.0, 4'503'599'627'370'497.0, 4'503'599'627'370'497.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(RoundHalfToEven(row.value), row.halfToEven);
        EXPECT_EQ(RoundHalfAwayFromZero(row.value), row.awayFromZero);
    }
}

TEST(InvariantFormatTest, ShortestTextUsesTheGeneralLayout) {
    struct Row {
        double value;
        const char* text;
    };
    // 1e14 is still written out while 1e15 takes an exponent; at the small end the change falls
    // between 0.0001 and 0.00001. The exponent has a sign and at least two digits, and negative
    // zero keeps its minus.
    const Row doubles[] = {
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333333333333"},
        {100, "100"},
        {-60, "-60"},
        {1e14, "100000000000000"},
        {123'456'789'012'345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1'234'567'890'123'456'789.0, "1.2345678901234568E+18"},
        {0.0001, "0.0001"},
        {0.000123, "0.000123"},
        {0.00001, "1E-05"},
        {-1.5e-7, "-1.5E-07"},
        {0.0, "0"},
        {-0.0, "-0"},
        {1.7976931348623157e308, "1.7976931348623157E+308"},
        {5e-324, "5E-324"},
        {Infinity, "Infinity"},
        {-Infinity, "-Infinity"},
        {NaN, "NaN"},
    };
    for (const Row& row : doubles) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(FormatDouble(row.value), row.text);
    }
    struct FloatRow {
        float value;
        const char* text;
    };
    // Length alone does not decide: 16777216 and 1e7 both need eight places, but the first has
    // eight significant digits and is written out, while the second has one and takes an exponent.
    const FloatRow floats[] = {
        {0.1f, "0.1"},
        {1.5f, "1.5"},
        {16'777'216.0f, "16777216"},
        {1e7f, "1E+07"},
        {3.4028235e38f, "3.4028235E+38"},
    };
    for (const FloatRow& row : floats) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(FormatFloat(row.value), row.text);
    }
}

TEST(InvariantFormatTest, ShortestTextReadsBackBitForBit) {
    // The fixed seed gives the same values on each run, so a failure can be repeated. Random bit
    // patterns spread over the whole exponent range, very small and very large numbers included.
    std::mt19937_64 random(20240305);
    for (int i = 0; i < 2000; ++i) {
        const auto bits = random();
        const auto asDouble = std::bit_cast<double>(bits);
        const auto asFloat = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        // Infinities and NaNs are left out: the text NaN does not carry the payload bits, so they
        // could not be compared bit for bit.
        if (std::isfinite(asDouble)) {
            const auto back = ParseDouble(FormatDouble(asDouble));
            ASSERT_TRUE(back) << FormatDouble(asDouble);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(*back), bits) << FormatDouble(asDouble);
        }
        if (std::isfinite(asFloat)) {
            const auto back = ParseFloat(FormatFloat(asFloat));
            ASSERT_TRUE(back) << FormatFloat(asFloat);
            EXPECT_EQ(*back, asFloat) << FormatFloat(asFloat);
        }
    }
}

TEST(InvariantFormatTest, ParsesTakeWholeInvariantNumbersOnly) {
    EXPECT_EQ(ParseInt32("42"), 42);
    EXPECT_EQ(ParseInt32(" \t-7\n"), -7);
    EXPECT_EQ(ParseInt32("+5"), 5);
    EXPECT_EQ(ParseInt32("2147483647"), 2'147'483'647);
    EXPECT_EQ(ParseInt32("-2147483648"), -2'147'483'647 - 1);
    EXPECT_EQ(ParseInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(ParseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    // One past the largest int is refused rather than clamped, and text that merely starts with a
    // number, such as 12a, gives nothing rather than 12.
    for (const char* bad : {"", " ", "2147483648", "12a", "1.0", "1,000", "+-1", "- 1", "0x10", "1 2"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseInt32(bad));
    }
    EXPECT_FALSE(ParseInt64("9223372036854775808"));

    EXPECT_EQ(ParseDouble("1.5"), 1.5);
    EXPECT_EQ(ParseDouble(" -2.25e3 "), -2250.0);
    EXPECT_EQ(ParseDouble("+.5"), 0.5);
    EXPECT_EQ(ParseDouble("5."), 5.0);
    EXPECT_EQ(ParseDouble("Infinity"), Infinity);
    EXPECT_EQ(ParseDouble("-infinity"), -Infinity);
    // NaN is unequal to itself, so isnan is needed; value_or(0) makes an empty result fail the
    // check.
    EXPECT_TRUE(std::isnan(ParseDouble("NaN").value_or(0)));
    // 1e400 is well formed but too large for a double, and is refused instead of becoming
    // Infinity.
    for (const char* bad : {"", "1,5", "1.5x", "1e400", "0x1p3", "e5", "--1", "1.5.2"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseDouble(bad));
    }
    EXPECT_EQ(ParseFloat("0.1"), 0.1f);
    EXPECT_EQ(ParseFloat("3.4028235e38"), std::numeric_limits<float>::max());
    EXPECT_FALSE(ParseFloat("3.5e38"));
}

TEST(InvariantFormatTest, BooleansAreTitleCaseAndParseInAnyCase) {
    EXPECT_EQ(FormatBoolean(true), "True");
    EXPECT_EQ(FormatBoolean(false), "False");
    EXPECT_EQ(ParseBoolean("True"), true);
    EXPECT_EQ(ParseBoolean(" FALSE "), false);
    EXPECT_EQ(ParseBoolean("tRuE"), true);
    for (const char* bad : {"", "1", "yes", "truee", "t rue"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseBoolean(bad));
    }
}

// The C++ side of a comma-decimal locale, built by hand: naming a locale compiled outside the system
// folder makes glibc's newlocale leak its search path.
struct CommaDecimalPunctuation : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // This character has the value 3, not the digit 3, and asks for groups of three digits.
    std::string do_grouping() const override { return "\3"; }
};

// Makes a comma-decimal locale current for the C library and the C++ global locale. The machine may not
// ship one, so it is compiled into the build folder once when needed.
class CommaDecimalLocaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // When the name is unknown, setlocale returns null and leaves the locale as it was, so the
        // steps inside run only where the locale is not installed.
        if (std::setlocale(LC_ALL, Name) == nullptr) {
            const std::filesystem::path folder =
                std::filesystem::path(TALLYWORKS_TEST_BINARY_DIR) / "test-locales";
            if (!std::filesystem::exists(folder / Name)) {
                std::filesystem::create_directories(folder);
                const std::string command =
                    "localedef -i de_DE -f UTF-8 '" + (folder / Name).string() + "' >/dev/null 2>&1";
                [[maybe_unused]] const int status = std::system(command.c_str());
            }
            // glibc looks in LOCPATH when it loads a locale. The variable is set just around this
            // one call so that later loads search the usual place.
            setenv("LOCPATH", folder.c_str(), 1);
            const bool loaded = std::setlocale(LC_ALL, Name) != nullptr;
            unsetenv("LOCPATH");
            if (!loaded) {
                // Skipping leaves SetUp here and the test body does not run, but TearDown still
                // does.
                GTEST_SKIP() << "no comma-decimal locale available";
            }
        }
        // The locale object takes ownership of the facet. A locale with a facet added this way has
        // no name, so making it global leaves the C locale chosen above in place, which the next
        // line confirms.
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimalPunctuation));
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        std::locale::global(std::locale::classic());
    }

    static constexpr const char* Name = "de_DE.UTF-8";
};

TEST_F(CommaDecimalLocaleTest, TextsStayInvariant) {
    EXPECT_EQ(FormatN(1'234'567.891, 2), "1,234,567.89");
    EXPECT_EQ(FormatN(1234567, 0), "1,234,567");
    EXPECT_EQ(FormatDouble(0.5), "0.5");
    EXPECT_EQ(FormatFloat(-1.25f), "-1.25");
    EXPECT_EQ(ParseDouble("0.5"), 0.5);
    // A decimal comma stays refused even where it is the current locale's own sign.
    EXPECT_FALSE(ParseDouble("0,5"));
    EXPECT_EQ(ParseFloat("2.5"), 2.5f);
    EXPECT_EQ(FormatGeneralDate(DateTime(2024, 3, 5, 7, 8, 9)), "03/05/2024 07:08:09");
    EXPECT_EQ(ParseIso8601("2024-03-05T07:08:09.5Z")->Millisecond(), 500);
    EXPECT_EQ(DumpCompact(Json{{"x", 0.5}}), R"({"x":0.5})");
    EXPECT_EQ(ReadDouble(ParseJson(R"({"x":0.25})").value_or(Json{}), "x"), 0.25);
}

} // namespace
} // namespace platform
