#pragma once

#include "framework/serializers/CustomSerializer_JSONRecord.hpp"
#include "framework/time/TimerOffset.hpp"
#include "framework/variables/ReactiveVariable_CustomSerialized.hpp"
#include "platform/DateTime.hpp"

// A persisted clock shift ({"d":0,"h":2,"m":0,"s":0}) that also tells the shifted time.
// While enabled it follows its own changes; the span is also taken when it is enabled,
// so a value loaded before that counts from the first read.
class TimeOffsetVariable
    : public ReactiveVariable_CustomSerialized<TimerOffset, CustomSerializer_JSON<TimerOffset>> {
public:
    using ReactiveVariable_CustomSerialized::ReactiveVariable_CustomSerialized;

    void OnEnable() override;
    void OnDisable();

    // UTC now plus the shift.
    platform::DateTime Now() const { return platform::DateTime::UtcNow() + _timeOffsetTimeSpan; }
    platform::TimeSpan TimeOffsetTimeSpan() const { return _timeOffsetTimeSpan; }

private:
    void UpdateOffset() { _timeOffsetTimeSpan = Value().ToTimeSpan(); }

    platform::TimeSpan _timeOffsetTimeSpan;
};
