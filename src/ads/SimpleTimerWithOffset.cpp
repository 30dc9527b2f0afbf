/*
 * Runs a countdown to a stored end timestamp and raises an event when it is reached. Start and
 * Update lead to CheckExpire, which compares the end with the current time, so a period that ended
 * earlier expires during Start.
 */
#include "ads/SimpleTimerWithOffset.hpp"

#include "framework/serializers/JsonRecord.hpp"
#include "framework/time/TimeController.hpp"
#include "framework/utils/DateTimeExtensions.hpp"

void SimpleTimerWithOffset::Start() {
    TimerVariableBase::Start();
    _isExpired = false;
    Update();
}

void SimpleTimerWithOffset::Update() {
    _onTick.Invoke();
    CheckExpire();
}

void SimpleTimerWithOffset::CheckExpire() {
    if (SecondsLeft() <= 0) {
        // The flag is set before the event, so listeners already find the timer expired.
        Stop();
        _isExpired = true;
        _onExpired.Invoke();
    }
}

void SimpleTimerWithOffset::StartTimer(int days) {
    const platform::DateTime end = TimeController::Now() + platform::TimeSpan::FromDays(days);
    // The end must be written before Start, which checks it at once.
    ValueForEdit().EndDateTime = DateTimeExtensions::ToTimestamp(end);
    Start();
    ForceSerialize();
}

void SimpleTimerWithOffset::AddDays(int days) {
    // The product is made in 64 bits: 25,000 days are 2,160,000,000 seconds, more than a 32-bit
    // int holds.
    ValueForEdit().EndDateTime += static_cast<std::int64_t>(days) * kSecondsPerDay;
    ForceSerialize();
}

std::int64_t SimpleTimerWithOffset::SecondsLeft() const {
    return Value().EndDateTime - DateTimeExtensions::ToTimestamp(TimeController::Now());
}

platform::TimeSpan SimpleTimerWithOffset::GetRemainingTime() const {
    // In 64 bits: extended grants can lie further ahead than 32-bit seconds reach, and a
    // wrapped difference would show a running period as over.
    return platform::TimeSpan(SecondsLeft() * platform::TimeSpan::TicksPerSecond);
}

TALLYWORKS_JSON_RECORD_DEFINE(SimpleTimerData, EndDateTime)
