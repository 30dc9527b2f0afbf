/*
 * Checks Unix timestamps, ISO 8601 week numbers and the countdown to local midnight. The first two
 * depend only on the value passed in, so plain tables cover them. The countdown reads the current
 * time and the time zone, so its fixture fixes both and each row sets just the UTC moment.
 */
#include "framework/utils/DateTimeExtensions.hpp"

#include "platform/DateTime.hpp"
#include "platform/PlatformContext.hpp"
#include "platform/ScopedTimeZone.hpp"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using platform::DateTime;
using platform::DateTimeKind;
using namespace DateTimeExtensions;

TEST(DateTimeExtensionsTest, TimestampsCountWholeSecondsFromTheEpochReadingFieldsAsUtc) {
    // MinValue gives 0 instead of the large negative count that its date would yield.
    EXPECT_EQ(ToTimestamp(DateTime::MinValue), 0);
    EXPECT_EQ(ToTimestamp(DateTime(1970, 1, 2)), 86400);
    EXPECT_EQ(ToTimestamp(DateTime(2024, 2, 29, 12, 0, 0, 999)), 1709208000) << "milliseconds are dropped";
    // Half a second before the epoch is -0.5, which becomes 0; rounding down would give -1.
    EXPECT_EQ(ToTimestamp(DateTime(1969, 12, 31, 23, 59, 59, 500)), 0) << "truncated toward zero";
    EXPECT_EQ(ToTimestamp(DateTime(1969, 12, 31, 23, 59, 59)), -1);
    // The kind is ignored: a local time is not shifted to UTC before counting.
    EXPECT_EQ(ToTimestamp(DateTime(2000, 1, 1, 0, 0, 0, 0, DateTimeKind::Local)),
              ToTimestamp(DateTime(2000, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc)));
}

// An ISO week belongs to the year that holds its Thursday. 2021-01-01 is a Friday, so it lies in
// week 53 of 2020; 2024-12-30 is a Monday whose Thursday is 2025-01-02, so it opens week 1 of
// 2025.
TEST(DateTimeExtensionsTest, IsoWeeksAndWeekYearsAroundTheNewYear) {
    const struct {
        int year, month, day;
        int week, weekYear;
    } rows[] = {
        {2021, 1, 1, 53, 2020},   {2021, 1, 3, 53, 2020},  {2021, 1, 4, 1, 2021}, {2020, 12, 31, 53, 2020},
        {2024, 12, 29, 52, 2024}, {2024, 12, 30, 1, 2025}, {2025, 1, 1, 1, 2025}, {2023, 1, 1, 52, 2022},
        {2016, 1, 3, 53, 2015},   {2024, 6, 15, 24, 2024}, {1, 1, 1, 1, 1},       {9999, 12, 31, 52, 9999},
    };
    for (const auto& row : rows) {
        const DateTime date(row.year, row.month, row.day);
        EXPECT_EQ(GetWeekOfYear(date), row.week) << row.year << "-" << row.month << "-" << row.day;
        EXPECT_EQ(GetYear(date), row.weekYear) << row.year << "-" << row.month << "-" << row.day;
    }
}

TEST(DateTimeExtensionsTest, WeeksInYearAndItsBounds) {
    EXPECT_EQ(GetWeeksInYear(2020), 53); // leap year starting on a Wednesday
    EXPECT_EQ(GetWeeksInYear(2015), 53); // starting on a Thursday
    EXPECT_EQ(GetWeeksInYear(2021), 52);
    EXPECT_EQ(GetWeeksInYear(MinYear), 52);
    for (const int year : {MinYear - 1, MaxYear + 1}) {
        try {
            GetWeeksInYear(year);
            ADD_FAILURE() << year;
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "Invalid year");
        }
    }
}

class SecondsUntilMidnightTest : public ::testing::Test {
protected:
    // TearDown runs before the members are destroyed, so the clock is reset while _context still
    // exists.
    void TearDown() override { platform::SetClockForTesting({}); }
    platform::PlatformContext _context;

    static void SetUtcNow(DateTime utc) {
        // The lambda holds its own copy of the time, because it is called after SetUtcNow has
        // returned.
        platform::SetClockForTesting([utc] { return utc; });
    }

    // US Eastern rules, spelled out so no zone database is needed.
    ScopedTimeZone zone{"EST5EDT,M3.2.0,M11.1.0"};
};

// Local midnight is turned into a real moment before subtracting. On 2024-03-10, 05:30 UTC is
// 00:30 at UTC-5, but the next midnight is at UTC-4, or 04:00 UTC, which leaves 22.5 hours. The
// two 01:30 rows read the same on a local clock and still differ by an hour.
TEST_F(SecondsUntilMidnightTest, CountsRealSecondsAcrossDaylightSavingChanges) {
    const struct {
        DateTime utcNow;
        long long seconds;
        const char* what;
    } rows[] = {
        {DateTime(2024, 6, 1, 16, 0, 0, 250, DateTimeKind::Utc), 12 * 3600 - 1,
         "plain day, fraction dropped"},
        {DateTime(2024, 3, 10, 5, 30, 0, 0, DateTimeKind::Utc), 22 * 3600 + 1800, "00:30, clocks go forward"},
        {DateTime(2024, 11, 3, 4, 30, 0, 0, DateTimeKind::Utc), 24 * 3600 + 1800, "00:30, clocks go back"},
        {DateTime(2024, 11, 3, 5, 30, 0, 0, DateTimeKind::Utc), 23 * 3600 + 1800, "first 01:30"},
        {DateTime(2024, 11, 3, 6, 30, 0, 0, DateTimeKind::Utc), 22 * 3600 + 1800, "repeated 01:30"},
        {DateTime(2024, 6, 2, 3, 59, 59, 999, DateTimeKind::Utc), 0, "a moment before midnight"},
    };
    for (const auto& row : rows) {
        SetUtcNow(row.utcNow);
        EXPECT_EQ(GetSecondsUntilMidnight(), row.seconds) << row.what;
    }
}

} // namespace
