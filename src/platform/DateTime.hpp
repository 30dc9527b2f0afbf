#pragma once

#include "platform/TimeSpan.hpp"

#include <compare>
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace platform {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A proleptic Gregorian date and time in 100-ns ticks since 0001-01-01 00:00:00, years 1..9999, with a
// kind telling whether the clock fields are UTC, the process time zone's wall clock, or unknown.
// Comparison and subtraction look at the ticks only, never at the kind, so a Utc and a Local value are
// compared by their clock fields; convert first when instants are meant.
// Anything that would leave the representable range throws std::out_of_range.
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    static const DateTime MinValue;
    static const DateTime MaxValue;
    static const DateTime UnixEpoch; // 1970-01-01 00:00:00 Utc

    constexpr DateTime() = default;
    constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : _ticks(ticks), _kind(kind) {
        if (ticks < 0 || ticks > MaxTicks) {
            throw std::out_of_range(
                "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks");
        }
    }
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    // Read through the clock installed by SetClockForTesting, or the system clock.
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();

    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value._ticks, kind); }
    static DateTime FromUnixSeconds(std::int64_t seconds);
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    constexpr std::int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }

    DateTime Date() const { return DateTime(_ticks - _ticks % TimeSpan::TicksPerDay, _kind); }
    TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }
    DayOfWeek GetDayOfWeek() const;
    int DayOfYear() const;

    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(std::int64_t ticks) const { return Add(TimeSpan(ticks)); }
    // The fractional Add* forms round to the nearest millisecond (halves away from zero) before adding.
    DateTime AddDays(double days) const;
    DateTime AddHours(double hours) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMilliseconds(double milliseconds) const;

    // Utc stays as it is; Local and Unspecified are read as the process time zone's wall clock. In a
    // repeated hour the standard-time reading wins, and a wall time skipped by a forward jump is read
    // with the offset in force before the jump.
    DateTime ToUniversalTime() const;
    // Local stays as it is; Utc and Unspecified are read as UTC. Results past the range are clamped.
    DateTime ToLocalTime() const;

    // Whole seconds from 1970-01-01 to the clock fields read as UTC, whatever the kind, truncated
    // toward zero.
    std::int64_t ToUnixSeconds() const;

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(_ticks - other._ticks); }
    constexpr bool operator==(const DateTime& other) const { return _ticks == other._ticks; }
    constexpr std::strong_ordering operator<=>(const DateTime& other) const {
        return _ticks <=> other._ticks;
    }

private:
    struct Civil {
        int year;
        int month;
        int day;
    };
    Civil ToCivil() const;
    DateTime AddRoundedMilliseconds(double value, std::int64_t millisecondsPerUnit) const;

    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue{0};
inline constexpr DateTime DateTime::MaxValue{DateTime::MaxTicks};
inline constexpr DateTime DateTime::UnixEpoch{DateTime::UnixEpochTicks, DateTimeKind::Utc};

// Offset of the process time zone (TZ, see tzset) from UTC at the given time: at that instant for a Utc
// value, at that wall-clock time for a Local or Unspecified one.
TimeSpan LocalUtcOffset(DateTime value);

// Replaces the source of DateTime::UtcNow (and so Now and Today) in the current PlatformContext, which
// must exist; the function must return a Utc value. An empty function restores the system clock. Meant
// for tests and the developer tools; safe to call while other threads read the clock.
using UtcClock = std::function<DateTime()>;
void SetClockForTesting(UtcClock clock);

} // namespace platform
