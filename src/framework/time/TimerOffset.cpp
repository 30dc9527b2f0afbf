/*
 * Folds four signed fields into one span, so one day and minus two hours give 79200 seconds.
 */
#include "framework/time/TimerOffset.hpp"

#include "framework/serializers/JsonRecord.hpp"

#include <cstdint>
#include <limits>

platform::TimeSpan TimerOffset::ToTimeSpan() const {
    // Whole seconds fit in 64 bits for any four ints; ticks may not.
    const std::int64_t seconds = ((std::int64_t{d} * 24 + h) * 60 + m) * 60 + s;
    // The largest second count whose ticks still fit; comparing before multiplying avoids signed
    // overflow, which is undefined behaviour.
    constexpr std::int64_t kLimit =
        std::numeric_limits<std::int64_t>::max() / platform::TimeSpan::TicksPerSecond;
    if (seconds > kLimit) {
        return platform::TimeSpan::MaxValue;
    }
    if (seconds < -kLimit) {
        return platform::TimeSpan::MinValue;
    }
    return platform::TimeSpan(seconds * platform::TimeSpan::TicksPerSecond);
}

TALLYWORKS_JSON_RECORD_DEFINE(TimerOffset, d, h, m, s)
