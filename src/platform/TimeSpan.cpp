/*
 * Builds durations from fractional units and does checked arithmetic on a 64-bit tick count. The
 * factories share one scaling helper, while the operators work on whole ticks and so lose no
 * precision.
 */
#include "platform/TimeSpan.hpp"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace platform {

namespace {

TimeSpan FromScaled(double value, std::int64_t ticksPerUnit) {
    // The product is cut toward zero, not rounded: 1.23456 ms is 12345.6 ticks and gives 12345,
    // and -1.5 ticks would give -1.
    const double ticks = std::trunc(value * static_cast<double>(ticksPerUnit));
    // 2^63 is the first double past the range; anything at or above it (or NaN) cannot be held.
    constexpr double limit = 9223372036854775808.0;
    // Written as a negated range test because NaN fails both comparisons and so lands in the
    // throw; casting such a value to an integer would be undefined. -2^63 itself passes, being the
    // smallest int64.
    if (!(ticks >= -limit && ticks < limit)) {
        throw std::overflow_error("TimeSpan overflowed because the duration is too long");
    }
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

} // namespace

TimeSpan TimeSpan::FromDays(double days) {
    return FromScaled(days, TicksPerDay);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return FromScaled(hours, TicksPerHour);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromScaled(minutes, TicksPerMinute);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromScaled(seconds, TicksPerSecond);
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return FromScaled(milliseconds, TicksPerMillisecond);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(_ticks, other._ticks, &sum)) {
        throw std::overflow_error("TimeSpan overflowed because the duration is too long");
    }
    return TimeSpan(sum);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(_ticks, other._ticks, &difference)) {
        throw std::overflow_error("TimeSpan overflowed because the duration is too long");
    }
    return TimeSpan(difference);
}

TimeSpan TimeSpan::operator-() const {
    // The range reaches one tick further below zero than above, so the minimum has no positive
    // counterpart.
    if (_ticks == std::numeric_limits<std::int64_t>::min()) {
        throw std::overflow_error("Negating the minimum TimeSpan is invalid");
    }
    return TimeSpan(-_ticks);
}

} // namespace platform
