/*
 * Pins down dates and time spans counted in ticks of 100 ns, and their conversion to Unix seconds,
 * local time and UTC. Equality compares ticks alone, so tests that care about the kind check
 * Kind() as well. The plain tests work on fixed values, while the clock tests install a fixed
 * clock and a named time zone and put the clock back afterwards, because Now and the zone
 * conversions read that state.
 */
#include "platform/DateTime.hpp"

#include "ScopedTimeZone.hpp"
#include "platform/PlatformContext.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

namespace platform {
namespace {

DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, 0, DateTimeKind::Utc);
}

DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, 0, DateTimeKind::Local);
}

TEST(DateTimeTest, CalendarFieldsFollowTheProlepticGregorianCalendar) {
    struct Row {
        DateTime value;
        int year, month, day, dayOfYear;
        DayOfWeek dayOfWeek;
    };
    // Day 60 is 1 March in 1900 (31 + 28 + 1) but 29 February in 2024 (31 + 29), so these rows
    // catch a wrong leap rule for century years. MinValue and MaxValue cover both ends of the
    // calendar.
    const Row rows[] = {
        {DateTime::MinValue, 1, 1, 1, 1, DayOfWeek::Monday},
        {DateTime(1900, 3, 1), 1900, 3, 1, 60, DayOfWeek::Thursday}, // 1900 is not a leap year
        {DateTime(2000, 12, 31), 2000, 12, 31, 366, DayOfWeek::Sunday},
        {DateTime(2024, 2, 29), 2024, 2, 29, 60, DayOfWeek::Thursday},
        {DateTime(2021, 1, 1), 2021, 1, 1, 1, DayOfWeek::Friday},
        {DateTime::MaxValue, 9999, 12, 31, 365, DayOfWeek::Friday},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value.Ticks());
        EXPECT_EQ(row.value.Year(), row.year);
        EXPECT_EQ(row.value.Month(), row.month);
        EXPECT_EQ(row.value.Day(), row.day);
        EXPECT_EQ(row.value.DayOfYear(), row.dayOfYear);
        EXPECT_EQ(row.value.GetDayOfWeek(), row.dayOfWeek);
    }
}

TEST(DateTimeTest, ClockFieldsAndTicksAgree) {
    const DateTime value(2024, 2, 29, 13, 45, 30, 250);
    EXPECT_EQ(value.Hour(), 13);
    EXPECT_EQ(value.Minute(), 45);
    EXPECT_EQ(value.Second(), 30);
    EXPECT_EQ(value.Millisecond(), 250);
    EXPECT_EQ(value.Date(), DateTime(2024, 2, 29));
    EXPECT_EQ(value.TimeOfDay(), TimeSpan::FromMilliseconds(((13 * 60 + 45) * 60 + 30) * 1000.0 + 250));
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    // A millisecond holds 10,000 ticks, so 23:59:59.999 lies 9,999 ticks before the last tick of
    // the calendar.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks(), DateTime::MaxTicks - 9'999);
}

TEST(DateTimeTest, RejectsFieldsAndTicksOutsideTheCalendar) {
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    // Hour 24 is refused, so the end of a day has to be written as hour 0 of the next one.
    EXPECT_THROW(DateTime(2024, 1, 1, 24), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 0, 0, 0, 1000), std::out_of_range);
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
}

TEST(DateTimeTest, ArithmeticKeepsTheKindAndStaysInRange) {
    const DateTime start = Utc(2023, 12, 31, 12);
    EXPECT_EQ(start.AddDays(1.5), Utc(2024, 1, 2));
    EXPECT_EQ(start.AddDays(1.5).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(start.AddDays(-365), Utc(2022, 12, 31, 12));
    EXPECT_EQ(start + TimeSpan::FromHours(12), Utc(2024, 1, 1));
    EXPECT_EQ(Utc(2024, 1, 1) - start, TimeSpan::FromHours(12));
    EXPECT_EQ(start - Utc(2024, 1, 1), TimeSpan::FromHours(-12));
    // Fractional additions are rounded to whole milliseconds, halves away from zero.
    EXPECT_EQ(start.AddSeconds(0.0004), start);
    // 0.0005 s is 0.5 ms and becomes a full millisecond, while the 0.4 ms above rounds to nothing.
    EXPECT_EQ(start.AddSeconds(0.0005), start.AddTicks(TimeSpan::TicksPerMillisecond));
    EXPECT_EQ(start.AddSeconds(-0.0005), start.AddTicks(-TimeSpan::TicksPerMillisecond));

    EXPECT_THROW(DateTime::MaxValue.AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue - TimeSpan(1), std::out_of_range);
    // Four million days fit in a TimeSpan but not in the calendar, which spans about 3.65 million,
    // so the resulting date has to be checked as well as the span.
    EXPECT_THROW(DateTime::MinValue.AddDays(4e6), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue.Add(TimeSpan::MaxValue), std::out_of_range);
}

TEST(DateTimeTest, ComparisonLooksAtTicksOnly) {
    const DateTime utc = Utc(2024, 5, 1, 8);
    const DateTime local = DateTime::SpecifyKind(utc, DateTimeKind::Local);
    EXPECT_EQ(utc, local);
    EXPECT_LT(utc, utc.AddTicks(1));
    EXPECT_GT(DateTime::MaxValue, DateTime::MinValue);
}

TEST(TimeSpanTest, ComponentsCarryTheSignAndTotalsAreFractional) {
    const TimeSpan span = TimeSpan::FromSeconds(93'784.5); // 1 d 2 h 3 min 4.5 s
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 500);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 93'784.5);
    EXPECT_DOUBLE_EQ(span.TotalDays(), 93'784.5 / 86'400);

    const TimeSpan negative = TimeSpan::FromSeconds(-90);
    EXPECT_EQ(negative.Minutes(), -1);
    EXPECT_EQ(negative.Seconds(), -30);
    EXPECT_EQ(-negative, TimeSpan::FromMinutes(1.5));
}

TEST(TimeSpanTest, FactoriesTruncateToTicksAndRefuseWhatDoesNotFit) {
    // 1.23456 ms is 12,345.6 ticks and loses the fraction. On the next line, -1e-8 s is a tenth of
    // a tick below zero and becomes 0, so the cut goes toward zero, not down.
    EXPECT_EQ(TimeSpan::FromMilliseconds(1.23456).Ticks(), 12'345);
    EXPECT_EQ(TimeSpan::FromSeconds(-1e-8), TimeSpan::Zero);
    // A signed 64-bit tick count runs out after about 10,675,199.1 days, so this is the largest
    // whole number of days that fits.
    EXPECT_EQ(TimeSpan::FromDays(10'675'199).Days(), 10'675'199);
    EXPECT_THROW(TimeSpan::FromDays(10'675'200), std::overflow_error);
    // NaN compares false with both bounds, so a check for too small or too large alone would let
    // it through.
    EXPECT_THROW(TimeSpan::FromSeconds(std::numeric_limits<double>::quiet_NaN()), std::overflow_error);
    EXPECT_THROW(TimeSpan::MaxValue + TimeSpan(1), std::overflow_error);
    EXPECT_THROW(TimeSpan::MinValue - TimeSpan(1), std::overflow_error);
    EXPECT_THROW(-TimeSpan::MinValue, std::overflow_error);
}

TEST(DateTimeTest, UnixSecondsReadTheClockFieldsAndTruncateTowardZero) {
    EXPECT_EQ(DateTime::FromUnixSeconds(86'400), Utc(1970, 1, 2));
    EXPECT_EQ(DateTime::FromUnixSeconds(86'400).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime(1970, 1, 2).ToUnixSeconds(), 86'400);
    // The Local value gives the same number as the one without a kind: the fields are read as they
    // stand, with no zone offset applied.
    EXPECT_EQ(Local(1970, 1, 2).ToUnixSeconds(), 86'400);
    // Half a second before the epoch is -0.5 s, which is cut to 0 rather than floored to -1.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500).ToUnixSeconds(), 0);
    EXPECT_EQ(DateTime::MinValue.ToUnixSeconds(), -62'135'596'800);
    EXPECT_EQ(DateTime::FromUnixSeconds(253'402'300'799), DateTime(9999, 12, 31, 23, 59, 59));
    EXPECT_THROW(DateTime::FromUnixSeconds(253'402'300'800), std::out_of_range);
    EXPECT_THROW(DateTime::FromUnixSeconds(-62'135'596'801), std::out_of_range);
}

class DateTimeClockTest : public ::testing::Test {
protected:
    // An empty function brings the real clock back. Without this the fixed time would carry over
    // into later tests in the same process.
    void TearDown() override { SetClockForTesting({}); }
    PlatformContext _context;
    ScopedTimeZone _zone{"Europe/Berlin"};
};

TEST_F(DateTimeClockTest, NowTodayAndUtcNowReadTheInstalledClock) {
    // Berlin is at +01:00 in December, so 23:30 UTC on the 31st is already 00:30 on 1 January
    // there. Today() must follow the local date, a day ahead of the UTC one.
    SetClockForTesting([] { return Utc(2024, 12, 31, 23, 30); });
    EXPECT_EQ(DateTime::UtcNow(), Utc(2024, 12, 31, 23, 30));
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now(), Local(2025, 1, 1, 0, 30));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), Local(2025, 1, 1));

    SetClockForTesting({});
    EXPECT_GE(DateTime::UtcNow().Year(), 2024);
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
}

TEST_F(DateTimeClockTest, ToLocalTimeFollowsTheZoneAcrossDaylightSavingChanges) {
    struct Row {
        DateTime utc;
        DateTime local;
    };
    // Berlin moves from +01:00 to +02:00 at 01:00 UTC on 31 March and back at 01:00 UTC on 27
    // October. The paired rows sit one second apart across each change: local time jumps from
    // 01:59:59 to 03:00:00 in spring and falls from 02:59:59 to 02:00:00 in autumn.
    const Row rows[] = {
        {Utc(2024, 1, 15, 12), Local(2024, 1, 15, 13)},
        {Utc(2024, 7, 15, 12), Local(2024, 7, 15, 14)},
        {Utc(2024, 3, 31, 0, 59, 59), Local(2024, 3, 31, 1, 59, 59)},
        {Utc(2024, 3, 31, 1), Local(2024, 3, 31, 3)},
        {Utc(2024, 10, 27, 0, 59, 59), Local(2024, 10, 27, 2, 59, 59)},
        {Utc(2024, 10, 27, 1), Local(2024, 10, 27, 2)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.utc.Ticks());
        const DateTime local = row.utc.ToLocalTime();
        EXPECT_EQ(local, row.local);
        EXPECT_EQ(local.Kind(), DateTimeKind::Local);
        // A value already marked Local comes back unshifted, so a second call does not add the
        // offset twice.
        EXPECT_EQ(local.ToLocalTime(), local);
    }
    // Unspecified reads as UTC here.
    EXPECT_EQ(DateTime(2024, 1, 15, 12).ToLocalTime(), Local(2024, 1, 15, 13));
    // Past the end of the calendar the result is clamped rather than thrown.
    EXPECT_EQ(DateTime::MaxValue.ToLocalTime().Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(LocalUtcOffset(Utc(2024, 7, 1)), TimeSpan::FromHours(2));
}

TEST_F(DateTimeClockTest, ToUniversalTimeResolvesRepeatedAndSkippedWallTimes) {
    struct Row {
        DateTime local;
        DateTime utc;
    };
    // The +02:00 reading of the October time would be 00:30 UTC. The skipped March time becomes
    // 01:30 UTC, which converts back to 03:30 local, so that row does not round-trip.
    const Row rows[] = {
        {Local(2024, 1, 15, 13), Utc(2024, 1, 15, 12)},
        {Local(2024, 7, 15, 14), Utc(2024, 7, 15, 12)},
        // 02:30 happens twice on 27 October; the standard-time (+01:00) reading wins.
        {Local(2024, 10, 27, 2, 30), Utc(2024, 10, 27, 1, 30)},
        // 02:30 never happens on 31 March; it is read with the +01:00 in force before the jump.
        {Local(2024, 3, 31, 2, 30), Utc(2024, 3, 31, 1, 30)},
        // Unspecified reads as local time here.
        {DateTime(2024, 7, 15, 14), Utc(2024, 7, 15, 12)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.local.Ticks());
        const DateTime utc = row.local.ToUniversalTime();
        EXPECT_EQ(utc, row.utc);
        EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    }
    EXPECT_EQ(LocalUtcOffset(Local(2024, 10, 27, 2, 30)), TimeSpan::FromHours(1));
}

// Standard time has the smaller offset in Berlin (+1 against +2) but the larger one in size here
// (-5 against -4), so a rule that goes by the size of the offset would fail in one of the two
// zones. 01:30 at -05:00 is 06:30 UTC, while 05:30 UTC shows the same wall time at -04:00.
TEST(DateTimeZoneTest, RepeatedHourWestOfGreenwichAlsoReadsAsStandardTime) {
    const ScopedTimeZone zone("America/New_York");
    EXPECT_EQ(Local(2024, 11, 3, 1, 30).ToUniversalTime(), Utc(2024, 11, 3, 6, 30));
    EXPECT_EQ(Local(2024, 3, 10, 2, 30).ToUniversalTime(), Utc(2024, 3, 10, 7, 30));
    EXPECT_EQ(Utc(2024, 11, 3, 5, 30).ToLocalTime(), Local(2024, 11, 3, 1, 30));
}

} // namespace
} // namespace platform
