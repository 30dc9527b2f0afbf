#pragma once

#include "engine/Routine.hpp"
#include "engine/Scheduler.hpp"
#include "framework/Singleton.hpp"
#include "framework/time/ITimerUpdater.hpp"
#include "framework/time/TimeUpdaterConfig.hpp"
#include "platform/DateTime.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

// Ticks every running timer once per second, in the order they subscribed, on one
// routine that runs only while some timer is listed. It lives for the whole run once
// made; a copy placed in a scene removes itself when it starts.
//
// The second counts real time: a paused time scale must not freeze countdowns of
// wall-clock deadlines.
class TimeUpdater : public Singleton<TimeUpdater> {
public:
    static constexpr double kTickSeconds = 1.0;

    TimeUpdater() : Singleton(true) {}

    // The kept instance, one found in the loaded scenes, or a new "Time Updater" object;
    // null only without a running engine.
    static TimeUpdater* Instance();
    // The instance if one exists; never makes one (for leaving, as during teardown).
    static TimeUpdater* Existing() { return Singleton::Instance(); }

    void Subscribe(ITimerUpdater& timer);
    void Unsubscribe(ITimerUpdater& timer);
    bool IsSubscribed(const ITimerUpdater& timer) const;

    // The server-time service's local timestamp for Local, its UTC one otherwise; the
    // device clock's while no such service is wired.
    std::int64_t GetTimestamp(platform::DateTimeKind kind) const;

protected:
    void OnEnable() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    engine::Routine UpdateTimers();
    bool RoutineRunning() const;
    void StartTicking();

    const TimeUpdaterConfig* _config = nullptr;
    std::vector<ITimerUpdater*> _timers;
    // The next timer of the pass in progress: a timer leaving during a pass must not make
    // the one after it miss its tick.
    std::size_t _next = 0;
    engine::RoutineHandle _updateRoutine;
};
