/*
 * Does calendar, clock and time zone arithmetic on one tick count. Dates become day numbers
 * through DaysFromYearOne and come back through ToCivil, while zone conversions go through Unix
 * seconds to the C library's localtime_r. Now and Today derive from UtcNow, which asks the clock
 * stored in the current PlatformContext, under its mutex, before the system clock. Arithmetic past
 * the range throws, but zone conversions clamp instead.
 */
#include "platform/DateTime.hpp"

#include "platform/PlatformContext.hpp"

#include <chrono>
#include <ctime>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>

namespace platform {

namespace {

constexpr std::int64_t SecondsPerDay = 86'400;
constexpr std::int64_t UnixEpochSeconds = DateTime::UnixEpochTicks / TimeSpan::TicksPerSecond;
constexpr std::int64_t DaysFromYearOneToUnixEpoch = 719'162;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil calendar algorithms).
constexpr std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
    // Years are counted from March here, so January and February belong to the year before and a
    // leap day comes last.
    year -= month <= 2 ? 1 : 0;
    // Subtracting 399 makes the division round down for negative years, which keeps yearOfEra
    // within 0 to 399.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    // The 153 and 5 terms give the days before a month counted from March: April is month 1, and
    // (153 + 2) / 5 = 31. For 1970-01-01 the year is 1969, era 4, yearOfEra 369 and dayOfYear 306,
    // so dayOfEra is 135080 and 584388 + 135080 - 719468 = 0.
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146'097 + static_cast<std::int64_t>(dayOfEra) - 719'468;
}

constexpr std::int64_t DaysFromYearOne(int year, int month, int day) {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
           DaysFromYearOneToUnixEpoch;
}

[[noreturn]] void ThrowOutOfRange() {
    throw std::out_of_range("The added or subtracted value results in an un-representable DateTime");
}

std::int64_t CheckedTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::MaxTicks) {
        ThrowOutOfRange();
    }
    return ticks;
}

std::int64_t ClampTicks(std::int64_t ticks) {
    return ticks < 0 ? 0 : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks);
}

// C++ division truncates toward zero, so a negative value with a remainder needs one less: -1 / 10
// gives 0, but the floor is -1.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

struct ZoneReading {
    std::int64_t offsetSeconds;
    bool daylight;
};

ZoneReading ReadZoneAt(std::int64_t unixSeconds) {
    const auto time = static_cast<std::time_t>(unixSeconds);
    std::tm fields{};
    if (localtime_r(&time, &fields) == nullptr) {
        // A time the C library cannot convert is treated as plain UTC.
        return {0, false};
    }
    return {fields.tm_gmtoff, fields.tm_isdst > 0};
}

// Offset that maps the wall clock (given as if it were UTC seconds) back to UTC. The offsets a day
// around it are the only candidates worth trying: time zones do not change twice within a day.
std::int64_t OffsetForWallClock(std::int64_t wallSeconds) {
    const std::int64_t candidates[] = {ReadZoneAt(wallSeconds - SecondsPerDay).offsetSeconds,
                                       ReadZoneAt(wallSeconds).offsetSeconds,
                                       ReadZoneAt(wallSeconds + SecondsPerDay).offsetSeconds};
    std::optional<ZoneReading> chosen;
    for (const std::int64_t candidate : candidates) {
        // A candidate is right only if the zone really has that offset at the instant the
        // candidate leads to.
        const ZoneReading reading = ReadZoneAt(wallSeconds - candidate);
        if (reading.offsetSeconds != candidate) {
            continue;
        }
        // Both readings of a repeated hour pass the test above. With clocks going back from -4 h
        // to -5 h at 02:00, 01:30 first matches -4 h as daylight time, then -5 h replaces it as
        // standard time.
        if (!chosen || (chosen->daylight && !reading.daylight)) {
            chosen = reading;
        }
    }
    // No candidate fits when the wall time was skipped; the day before holds the offset before the jump.
    return chosen ? chosen->offsetSeconds : candidates[0];
}

std::int64_t UnixSecondsOfTicks(std::int64_t ticks) {
    // Flooring before the epoch is subtracted puts half a second before 1970 in second -1, whereas
    // ToUnixSeconds truncates it to 0.
    return FloorDiv(ticks, TimeSpan::TicksPerSecond) - UnixEpochSeconds;
}

using TickDuration = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

DateTime SystemUtcNow() {
    const auto sinceEpoch =
        std::chrono::floor<TickDuration>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime(DateTime::UnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

} // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : _kind(kind) {
    // The month is tested before DaysInMonth is called, because that function throws its own error
    // for a bad month. Second 60 is refused, so leap seconds have no representation.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        throw std::out_of_range("Year, Month, Day, Hour, Minute, Second or Millisecond is out of range");
    }
    _ticks = DaysFromYearOne(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
             millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::UtcNow() {
    if (PlatformContext* context = PlatformContext::Current()) {
        // The installed clock runs while the mutex is held, so it cannot be replaced in the middle
        // of a call. For the same reason the clock function must not call UtcNow, Now or Today
        // itself.
        const std::lock_guard lock(context->_clockMutex);
        if (context->_clock) {
            return context->_clock();
        }
    }
    return SystemUtcNow();
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::Today() {
    return Now().Date();
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    constexpr std::int64_t minSeconds = -UnixEpochSeconds;
    constexpr std::int64_t maxSeconds = MaxTicks / TimeSpan::TicksPerSecond - UnixEpochSeconds;
    // Testing the bounds first keeps the multiplication below from overflowing.
    if (seconds < minSeconds || seconds > maxSeconds) {
        ThrowOutOfRange();
    }
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        throw std::out_of_range("Month must be between one and twelve");
    }
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

DateTime::Civil DateTime::ToCivil() const {
    // Inverse of DaysFromCivil, shifted to start at 0000-03-01 so leap days fall at the end of a year.
    const std::int64_t days = _ticks / TimeSpan::TicksPerDay - DaysFromYearOneToUnixEpoch + 719'468;
    // Ticks are not negative, so days is at least 306 and plain division is enough. For tick 0,
    // days is 306, era and yearOfEra are 0, shiftedMonth is 1532 / 153 = 10 and day is 306 - 306 +
    // 1 = 1, which gives month 1 of year 1.
    const std::int64_t era = days / 146'097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146'097);
    // The three corrections take out the leap days gathered so far, so that dividing by 365 does
    // not reach the next year too early or too late.
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const unsigned month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    // January and February close a March-based year, so they get the next calendar year.
    const auto year =
        static_cast<int>(static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0));
    return {year, static_cast<int>(month), static_cast<int>(day)};
}

int DateTime::Year() const {
    return ToCivil().year;
}
int DateTime::Month() const {
    return ToCivil().month;
}
int DateTime::Day() const {
    return ToCivil().day;
}

DayOfWeek DateTime::GetDayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<DayOfWeek>((_ticks / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    return static_cast<int>(_ticks / TimeSpan::TicksPerDay - DaysFromYearOne(Year(), 1, 1) + 1);
}

DateTime DateTime::Add(TimeSpan span) const {
    std::int64_t ticks = 0;
    // Signed overflow is undefined behaviour, so it is caught here before CheckedTicks compares
    // the sum with the DateTime range.
    if (__builtin_add_overflow(_ticks, span.Ticks(), &ticks)) {
        ThrowOutOfRange();
    }
    return DateTime(CheckedTicks(ticks), _kind);
}

DateTime DateTime::AddRoundedMilliseconds(double value, std::int64_t millisecondsPerUnit) const {
    constexpr double maxMilliseconds = static_cast<double>(MaxTicks / TimeSpan::TicksPerMillisecond + 1);
    // The half added here and the truncating cast below together round: 2.5 ms becomes 3.0 and
    // then 3, and -2.5 ms becomes -3.
    const double milliseconds = value * static_cast<double>(millisecondsPerUnit) + (value >= 0 ? 0.5 : -0.5);
    // Written as a negated test so that NaN, which fails both comparisons, is refused too. The
    // bound also keeps the cast and the multiplication into ticks within 64 bits.
    if (!(milliseconds > -maxMilliseconds && milliseconds < maxMilliseconds)) {
        ThrowOutOfRange();
    }
    return AddTicks(static_cast<std::int64_t>(milliseconds) * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddDays(double days) const {
    return AddRoundedMilliseconds(days, 86'400'000);
}
DateTime DateTime::AddHours(double hours) const {
    return AddRoundedMilliseconds(hours, 3'600'000);
}
DateTime DateTime::AddMinutes(double minutes) const {
    return AddRoundedMilliseconds(minutes, 60'000);
}
DateTime DateTime::AddSeconds(double seconds) const {
    return AddRoundedMilliseconds(seconds, 1'000);
}
DateTime DateTime::AddMilliseconds(double milliseconds) const {
    return AddRoundedMilliseconds(milliseconds, 1);
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) {
        return *this;
    }
    // The ticks are a wall clock here, which can be repeated or skipped, so the offset has to be
    // searched for. Fractions of a second survive because the offset is taken from the full tick
    // count.
    const std::int64_t offset = OffsetForWallClock(UnixSecondsOfTicks(_ticks));
    return DateTime(ClampTicks(_ticks - offset * TimeSpan::TicksPerSecond), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) {
        return *this;
    }
    // A UTC instant has exactly one local reading, so a single lookup is enough.
    const std::int64_t offset = ReadZoneAt(UnixSecondsOfTicks(_ticks)).offsetSeconds;
    return DateTime(ClampTicks(_ticks + offset * TimeSpan::TicksPerSecond), DateTimeKind::Local);
}

std::int64_t DateTime::ToUnixSeconds() const {
    return (_ticks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
}

TimeSpan LocalUtcOffset(DateTime value) {
    const std::int64_t seconds = UnixSecondsOfTicks(value.Ticks());
    const std::int64_t offset =
        value.Kind() == DateTimeKind::Utc ? ReadZoneAt(seconds).offsetSeconds : OffsetForWallClock(seconds);
    return TimeSpan(offset * TimeSpan::TicksPerSecond);
}

void SetClockForTesting(UtcClock clock) {
    PlatformContext* context = PlatformContext::Current();
    if (context == nullptr) {
        throw std::logic_error(
            "platform::SetClockForTesting needs a platform::PlatformContext: make one first");
    }
    // This is the mutex UtcNow holds while it calls the clock, so the swap waits for a running
    // call to finish.
    const std::lock_guard lock(context->_clockMutex);
    context->_clock = std::move(clock);
}

} // namespace platform
