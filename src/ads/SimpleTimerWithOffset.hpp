#pragma once

#include "engine/Callback.hpp"
#include "framework/serializers/CustomSerializer_JSONRecord.hpp"
#include "framework/time/TimerVariableBase.hpp"
#include "platform/TimeSpan.hpp"

#include <cstdint>
#include <string>

// The stored end of a timed period: {"EndDateTime":1709294400}, Unix seconds.
struct SimpleTimerData {
    std::int64_t EndDateTime = 0;
};
TALLYWORKS_JSON_RECORD_DECLARE(SimpleTimerData)

// A persisted countdown to a fixed end, read against the game clock (UTC plus the
// developer tools' offset), so shifting that clock moves every comparison with it. While
// running it is ticked once a second: the tick list first, then the expiry check, which
// stops it and tells OnExpired once. An end of 0, or one that passed while the app was
// closed, expires at the first tick after Start.
class SimpleTimerWithOffset : public Kestrion::Utils::Time::TimerVariableBase<SimpleTimerData> {
public:
    static constexpr std::int64_t kSecondsPerDay = 86'400;

    explicit SimpleTimerWithOffset(std::string key, SimpleTimerData defaultValue = {},
                                   std::string fileId = "systems")
        : TimerVariableBase(std::move(key), defaultValue, std::move(fileId)) {}

    // Registers with the time updater and ticks once at once.
    void Start() override;
    void Update() override;
    void CheckExpire();
    // A period of `days` from now, ticking and saved at once.
    void StartTimer(int days);
    // Moves the end by `days` (earlier when negative) and saves at once; a running timer
    // sees the new end at its next tick.
    void AddDays(int days);
    // Zero or negative once the end has passed.
    platform::TimeSpan GetRemainingTime() const;
    std::int64_t SecondsLeft() const;

    // False until the first expiry check after Start found the end reached.
    bool IsExpired() const { return _isExpired; }
    engine::Event<>& OnExpired() { return _onExpired; }
    // Called at every once-a-second tick.
    engine::Event<>& OnTick() { return _onTick; }

private:
    engine::Event<> _onExpired;
    engine::Event<> _onTick;
    bool _isExpired = false;
};
