/*
 * Formats DateTime values and parses them back, comparing both ticks and kind. Three forms are
 * covered: the month/day/year text, the round-trip text with seven fraction digits, and ISO 8601
 * input with optional zones. Results for local times depend on the time zone, so the fixture pins
 * it to Berlin: one hour ahead of UTC in winter and two in summer. Tables pair inputs with the
 * expected value, or with nullopt where parsing must refuse them.
 */
#include "platform/DateTimeFormat.hpp"

#include "ScopedTimeZone.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

// The fraction is added apart because the constructor stops at milliseconds. A tick is 100 ns, so
// 2'500'000 ticks are a quarter of a second.
DateTime Fields(int y, int mo, int d, int h, int mi, int s, std::int64_t fractionTicks, DateTimeKind kind) {
    return DateTime(y, mo, d, h, mi, s, 0, kind).AddTicks(fractionTicks);
}

void ExpectSame(const std::optional<DateTime>& actual, const std::optional<DateTime>& expected) {
    // Leaves the helper when only one side has a value; past this, checking expected alone is
    // enough before both are dereferenced.
    ASSERT_EQ(actual.has_value(), expected.has_value());
    if (expected) {
        EXPECT_EQ(actual->Ticks(), expected->Ticks());
        EXPECT_EQ(actual->Kind(), expected->Kind());
    }
}

class DateTimeFormatTest : public ::testing::Test {
protected:
    ScopedTimeZone _zone{"Europe/Berlin"};
};

TEST_F(DateTimeFormatTest, GeneralDateIsMonthDayYearAndTwentyFourHourClock) {
    // The 123 ms do not show, as the form ends at seconds.
    EXPECT_EQ(FormatGeneralDate(DateTime(2024, 3, 5, 7, 8, 9, 123)), "03/05/2024 07:08:09");
    EXPECT_EQ(FormatGeneralDate(DateTime(2024, 12, 31, 23, 59, 59, 0, DateTimeKind::Utc)),
              "12/31/2024 23:59:59");
    EXPECT_EQ(FormatGeneralDate(DateTime::MinValue), "01/01/0001 00:00:00");
}

TEST_F(DateTimeFormatTest, GeneralDateParseTakesTheInvariantFormsAndRejectsTheRest) {
    constexpr auto U = DateTimeKind::Unspecified;
    struct Row {
        const char* text;
        std::optional<DateTime> expected;
    };
    // Month, day and hour may have one digit, minutes and seconds need two. With a marker, 12 AM
    // is hour 0 and 12 PM hour 12, so 13 PM is refused. ISO text is accepted as well, but a Z
    // after the slash form is not.
    const Row rows[] = {
        {"03/05/2024 07:08:09", Fields(2024, 3, 5, 7, 8, 9, 0, U)},
        {"3/5/2024 7:08:09 PM", Fields(2024, 3, 5, 19, 8, 9, 0, U)},
        {"12/01/2024 12:00:00 AM", Fields(2024, 12, 1, 0, 0, 0, 0, U)},
        {"12/01/2024 12:00:00 pm", Fields(2024, 12, 1, 12, 0, 0, 0, U)},
        {" 03/05/2024 07:08 ", Fields(2024, 3, 5, 7, 8, 0, 0, U)},
        {"03/05/2024", Fields(2024, 3, 5, 0, 0, 0, 0, U)},
        {"02/29/2024 10:00:00.25", Fields(2024, 2, 29, 10, 0, 0, 2'500'000, U)},
        {"12/31/9999 23:59:59", Fields(9999, 12, 31, 23, 59, 59, 0, U)},
        {"2024-03-05T07:08:09", Fields(2024, 3, 5, 7, 8, 9, 0, U)},
        {"2024-03-05T07:08:09Z", Fields(2024, 3, 5, 7, 8, 9, 0, DateTimeKind::Utc)},
        {"13/01/2024 00:00:00", std::nullopt},
        {"02/29/2023 00:00:00", std::nullopt},
        {"03/05/24 07:08:09", std::nullopt},
        {"03/05/2024 7:8:9", std::nullopt},
        {"03/05/2024 24:00:00", std::nullopt},
        {"03/05/2024 13:00:00 PM", std::nullopt},
        {"03/05/2024 07:08:09 XM", std::nullopt},
        {"03/05/2024 07:08:09Z", std::nullopt},
        {"05.03.2024 07:08:09", std::nullopt},
        {"", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        ExpectSame(ParseDateTime(row.text), row.expected);
    }
}

TEST_F(DateTimeFormatTest, RoundTripFormShowsTicksAndTheKind) {
    const DateTime utc = Fields(2024, 3, 5, 7, 8, 9, 1'234'567, DateTimeKind::Utc);
    EXPECT_EQ(FormatRoundTrip(utc), "2024-03-05T07:08:09.1234567Z");
    EXPECT_EQ(FormatRoundTrip(DateTime::SpecifyKind(utc, DateTimeKind::Unspecified)),
              "2024-03-05T07:08:09.1234567");
    // SpecifyKind changes the kind and keeps the ticks, so the clock reads the same and gains
    // Berlin's winter offset.
    EXPECT_EQ(FormatRoundTrip(DateTime::SpecifyKind(utc, DateTimeKind::Local)),
              "2024-03-05T07:08:09.1234567+01:00");
    EXPECT_EQ(FormatRoundTrip(DateTime(2024, 7, 1, 0, 0, 0, 0, DateTimeKind::Local)),
              "2024-07-01T00:00:00.0000000+02:00");
    // Replaces Berlin until the test ends; this zone covers a negative offset with minutes.
    const ScopedTimeZone westAndHalfHour("America/St_Johns");
    EXPECT_EQ(FormatRoundTrip(DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Local)),
              "2024-01-01T00:00:00.0000000-03:30");
}

TEST_F(DateTimeFormatTest, RoundTripFormReadsBackToTheSameValueAndKind) {
    for (const DateTimeKind kind : {DateTimeKind::Utc, DateTimeKind::Local, DateTimeKind::Unspecified}) {
        // Covers winter, summer and the last tick DateTime can hold, where reading back must not
        // run past the maximum.
        for (const DateTime value :
             {Fields(2024, 3, 5, 7, 8, 9, 1'234'567, kind), Fields(2024, 8, 1, 23, 0, 0, 1, kind),
              DateTime::SpecifyKind(DateTime(DateTime::MaxTicks), kind)}) {
            SCOPED_TRACE(FormatRoundTrip(value));
            ExpectSame(ParseIso8601(FormatRoundTrip(value)), value);
        }
    }
}

TEST_F(DateTimeFormatTest, Iso8601ZonesAreAppliedAsTheStyleAsks) {
    constexpr auto Utc = DateTimeKind::Utc;
    constexpr auto Local = DateTimeKind::Local;
    struct Row {
        const char* text;
        // With no style given, an offset is converted to Berlin time: 07:08:09+02:00 is 05:08:09
        // UTC, which is 06:08:09 in March and 07:08:09 in July.
        std::optional<DateTime> roundtripKind;
        // Here the same text stops at UTC; text without a zone is unchanged and Unspecified under
        // both styles.
        std::optional<DateTime> adjustToUniversal;
    };
    // Fractions past seven digits round to the nearest tick: .123456789 gives 1'234'568, and
    // .99999999 carries over into the next year. The last row is refused because taking off its
    // hour would fall before year 1.
    const Row rows[] = {
        {"2024-03-05T07:08:09+02:00", Fields(2024, 3, 5, 6, 8, 9, 0, Local),
         Fields(2024, 3, 5, 5, 8, 9, 0, Utc)},
        {"2024-07-05T07:08:09+02:00", Fields(2024, 7, 5, 7, 8, 9, 0, Local),
         Fields(2024, 7, 5, 5, 8, 9, 0, Utc)},
        {"2024-03-05T07:08:09Z", Fields(2024, 3, 5, 7, 8, 9, 0, Utc), Fields(2024, 3, 5, 7, 8, 9, 0, Utc)},
        {"2024-03-05T07:08:09.5-0330", Fields(2024, 3, 5, 11, 38, 9, 5'000'000, Local),
         Fields(2024, 3, 5, 10, 38, 9, 5'000'000, Utc)},
        {"2024-03-05 07:08:09,25+05", Fields(2024, 3, 5, 3, 8, 9, 2'500'000, Local),
         Fields(2024, 3, 5, 2, 8, 9, 2'500'000, Utc)},
        {"2024-03-05T07:08:09.123456789Z", Fields(2024, 3, 5, 7, 8, 9, 1'234'568, Utc),
         Fields(2024, 3, 5, 7, 8, 9, 1'234'568, Utc)},
        {"2024-12-31T23:59:59.99999999Z", Fields(2025, 1, 1, 0, 0, 0, 0, Utc),
         Fields(2025, 1, 1, 0, 0, 0, 0, Utc)},
        {"2024-03-05T07:08", Fields(2024, 3, 5, 7, 8, 0, 0, DateTimeKind::Unspecified),
         Fields(2024, 3, 5, 7, 8, 0, 0, DateTimeKind::Unspecified)},
        {"2024-03-05", Fields(2024, 3, 5, 0, 0, 0, 0, DateTimeKind::Unspecified),
         Fields(2024, 3, 5, 0, 0, 0, 0, DateTimeKind::Unspecified)},
        {"2024-03-05T07:08:09+15:00", std::nullopt, std::nullopt},
        {"2024-03-05T07:08:09+02:", std::nullopt, std::nullopt},
        {"2024-03-05T07:08:09Zjunk", std::nullopt, std::nullopt},
        {"2024-03-05T24:00:00", std::nullopt, std::nullopt},
        {"2024-03-05T07:08:09.", std::nullopt, std::nullopt},
        {"2024-03-05T", std::nullopt, std::nullopt},
        {"2024-3-5", std::nullopt, std::nullopt},
        {"0001-01-01T00:00:00+01:00", std::nullopt, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        ExpectSame(ParseIso8601(row.text), row.roundtripKind);
        ExpectSame(ParseIso8601(row.text, DateTimeStyles::AdjustToUniversal), row.adjustToUniversal);
    }
}

} // namespace
} // namespace platform
