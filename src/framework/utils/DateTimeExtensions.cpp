/*
 * Turns dates into Unix seconds and ISO 8601 weeks, and measures the wait until local midnight.
 * GetWeekOfYear and GetYear each take one half of the same ToIsoWeek result, so the pair agrees
 * for a given date. ToIsoWeek relies on GetWeeksInYear for dates near the new year.
 */
#include "framework/utils/DateTimeExtensions.hpp"

#include "platform/TimeSpan.hpp"

#include <stdexcept>

namespace DateTimeExtensions {

namespace {

struct IsoWeek {
    int week;
    int year;
};

// Weekday of 31 December of `year`, Sunday 0 … Saturday 6.
int LastDayWeekday(int year) {
    return (year + year / 4 - year / 100 + year / 400) % 7;
}

IsoWeek ToIsoWeek(platform::DateTime date) {
    const int weekday =
        date.GetDayOfWeek() == platform::DayOfWeek::Sunday ? 7 : static_cast<int>(date.GetDayOfWeek());
    const int year = date.Year();
    // Friday 1 January 2021 gives (1 - 5 + 10) / 7 = 0, which makes it week 53 of 2020.
    const int week = (date.DayOfYear() - weekday + 10) / 7;
    if (week < 1) {
        return {GetWeeksInYear(year - 1), year - 1};
    }
    if (week > GetWeeksInYear(year)) {
        return {1, year + 1};
    }
    return {week, year};
}

} // namespace

std::int64_t ToTimestamp(platform::DateTime date) {
    // Without this case the smallest date would give a large negative count.
    if (date == platform::DateTime::MinValue) {
        return 0;
    }
    return date.ToUnixSeconds();
}

std::int64_t GetSecondsUntilMidnight() {
    // Measured from the UTC instant: read back from local time, an hour repeated by a
    // backward change would be ambiguous.
    const platform::DateTime now = platform::DateTime::UtcNow();
    const platform::DateTime midnight =
        platform::DateTime::SpecifyKind(now.ToLocalTime().Date().AddDays(1), platform::DateTimeKind::Local);
    return (midnight.ToUniversalTime() - now).Ticks() / platform::TimeSpan::TicksPerSecond;
}

int GetWeekOfYear(platform::DateTime date) {
    return ToIsoWeek(date).week;
}

int GetYear(platform::DateTime date) {
    return ToIsoWeek(date).year;
}

int GetWeeksInYear(int year) {
    if (year < MinYear || year > MaxYear) {
        throw std::out_of_range("Invalid year");
    }
    // A year has 53 weeks when it ends on a Thursday or begins on one, the day after a Wednesday
    // 31 December.
    return LastDayWeekday(year) == 4 || LastDayWeekday(year - 1) == 3 ? 53 : 52;
}

} // namespace DateTimeExtensions
