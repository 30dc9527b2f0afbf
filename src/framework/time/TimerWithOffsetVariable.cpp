#include "framework/time/TimerWithOffsetVariable.hpp"

#include "framework/serializers/JsonRecord.hpp"
#include "framework/utils/DateTimeExtensions.hpp"

void TimerWithOffsetVariable::SetTimeOffset(TimerOffset offset) {
    ValueForEdit().timeOffset = offset;
    ForceSerialize();
    UpdateTimeOffsetTimeSpan();
    // A stopped timer has expired already; running its tick again would announce that twice.
    if (_isRunning) {
        Update();
    }
}

void TimerWithOffsetVariable::Start() {
    TimerVariableBase::Start();
    Update();
}

void TimerWithOffsetVariable::Update() {
    _onUpdate.Invoke();
    CheckExpire();
}

void TimerWithOffsetVariable::CheckExpire() {
    if (SecondsLeft() <= 0) {
        Stop();
        _onExpired.Invoke();
    }
}

std::int64_t TimerWithOffsetVariable::SecondsLeft() const {
    // In 64 bits: an end decades away (or a zero end) must not wrap around.
    return Value().endTimestamp - DateTimeExtensions::ToTimestamp(Now());
}

platform::TimeSpan TimerWithOffsetVariable::GetRemainingTime() const {
    return platform::TimeSpan(SecondsLeft() * platform::TimeSpan::TicksPerSecond);
}

void TimerWithOffsetVariable::SetStartAndEndTime(std::int64_t startTimestamp, std::int64_t endTimestamp) {
    ValueForEdit().startTimestamp = startTimestamp;
    ValueForEdit().endTimestamp = endTimestamp;
    TimerVariableBase::Start();
    ForceSerialize();
}

TALLYWORKS_JSON_RECORD_DEFINE(TimerDataWithOffset, startTimestamp, endTimestamp, timeOffset)
