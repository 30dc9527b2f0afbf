#pragma once

#include "engine/Callback.hpp"
#include "framework/serializers/CustomSerializer_JSONRecord.hpp"
#include "framework/time/TimerOffset.hpp"
#include "framework/time/TimerVariableBase.hpp"
#include "platform/DateTime.hpp"
#include "platform/TimeSpan.hpp"

#include <cstdint>
#include <string>

// The stored record of a countdown:
// {"startTimestamp":S,"endTimestamp":E,"timeOffset":{"d":0,"h":0,"m":0,"s":0}}.
struct TimerDataWithOffset {
    std::int64_t startTimestamp = 0;
    std::int64_t endTimestamp = 0;
    TimerOffset timeOffset;
};
TALLYWORKS_JSON_RECORD_DECLARE(TimerDataWithOffset)

// A persisted countdown to a fixed end (whole UTC seconds since 1970) read against UTC
// now shifted by the timer's own offset. Each tick tells OnUpdate, then expires the timer
// once the end is reached: it stops, then tells OnExpired, once. After a restart the owner
// calls Initialize and Start again; an end that passed meanwhile expires at once.
class TimerWithOffsetVariable : public Kestrion::Utils::Time::TimerVariableBase<TimerDataWithOffset> {
public:
    using TimerOffset = ::TimerOffset;
    using TimerDataWithOffset = ::TimerDataWithOffset;

    explicit TimerWithOffsetVariable(std::string key, TimerDataWithOffset defaultValue = {},
                                     std::string fileId = "systems")
        : TimerVariableBase(std::move(key), defaultValue, std::move(fileId)) {}

    platform::DateTime Now() const { return platform::DateTime::UtcNow() + _timeOffsetTimeSpan; }

    const TimerOffset& TimeOffset() const { return Value().timeOffset; }
    // Saved and told at once, then takes effect on a running timer (which may expire).
    void SetTimeOffset(TimerOffset offset);
    bool Expired() const { return !_isRunning; }

    // Takes the stored offset.
    void Initialize() { UpdateTimeOffsetTimeSpan(); }
    void Start() override;
    void Update() override;
    void CheckExpire();
    // Negative once the end has passed.
    platform::TimeSpan GetRemainingTime() const;
    // Stores both, starts ticking (the first tick comes a second later), then saves and tells.
    void SetStartAndEndTime(std::int64_t startTimestamp, std::int64_t endTimestamp);

    engine::Event<>& OnUpdate() { return _onUpdate; }
    engine::Event<>& OnExpired() { return _onExpired; }

private:
    std::int64_t SecondsLeft() const;
    void UpdateTimeOffsetTimeSpan() { _timeOffsetTimeSpan = Value().timeOffset.ToTimeSpan(); }

    engine::Event<> _onUpdate;
    engine::Event<> _onExpired;
    platform::TimeSpan _timeOffsetTimeSpan;
};
