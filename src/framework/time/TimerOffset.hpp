#pragma once

#include "framework/serializers/CustomSerializer_JSONRecord.hpp"
#include "platform/TimeSpan.hpp"

// A clock shift in days, hours, minutes and seconds, as the developer tools enter it.
struct TimerOffset {
    int d = 0;
    int h = 0;
    int m = 0;
    int s = 0;

    // The shift as one span; one beyond what a span holds is cut to the largest span.
    platform::TimeSpan ToTimeSpan() const;

    bool operator==(const TimerOffset&) const = default;
};
TALLYWORKS_JSON_RECORD_DECLARE(TimerOffset)
