/*
 * Runs one coroutine that waits, then calls Update on the listed timers, and also answers
 * timestamp requests. Subscribe starts the coroutine if none is running, and Unsubscribe stops it
 * once the list is empty. Timers are held by raw pointer, so each must unsubscribe before it is
 * destroyed. The tick loop and Unsubscribe share _next, which lets timers leave from inside an
 * Update.
 */
#include "framework/time/TimeUpdater.hpp"

#include "engine/Engine.hpp"
#include "framework/services/CloudTimeSystem.hpp"
#include "framework/utils/DateTimeExtensions.hpp"

#include <algorithm>

TimeUpdater* TimeUpdater::Instance() {
    if (TimeUpdater* existing = Existing()) {
        return existing;
    }
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) {
        return nullptr;
    }
    engine::SceneObject& object = engine->ActiveScene().CreateObject("Time Updater");
    // At once rather than at Start: a scene switch in this frame must not take it away.
    engine->DontDestroyOnLoad(object);
    return &object.AddComponent<TimeUpdater>();
}

// A timer already listed isn't added twice, but the call still restarts a routine that has
// stopped.
void TimeUpdater::Subscribe(ITimerUpdater& timer) {
    if (!IsSubscribed(timer)) {
        _timers.push_back(&timer);
    }
    if (!RoutineRunning()) {
        StartTicking();
    }
}

void TimeUpdater::Unsubscribe(ITimerUpdater& timer) {
    const auto found = std::ranges::find(_timers, &timer);
    if (found == _timers.end()) {
        return;
    }
    // With A, B and C listed, _next is already 1 while A updates; if A leaves then, _next drops to
    // 0, where B now sits.
    if (static_cast<std::size_t>(found - _timers.begin()) < _next) {
        --_next;
    }
    _timers.erase(found);
    if (_timers.empty() && RoutineRunning()) {
        StopRoutine(_updateRoutine);
        _updateRoutine = {};
    }
}

bool TimeUpdater::IsSubscribed(const ITimerUpdater& timer) const {
    return std::ranges::find(_timers, &timer) != _timers.end();
}

std::int64_t TimeUpdater::GetTimestamp(platform::DateTimeKind kind) const {
    // Covers a call made before OnEnable has set the pointer.
    const TimeUpdaterConfig& config = _config != nullptr ? *_config : TimeUpdaterConfig::Shared();
    if (const CloudTimeSystem* cloudTime = config.CloudTime()) {
        return kind == platform::DateTimeKind::Local ? cloudTime->GetLocalTimestamp()
                                                     : cloudTime->GetUtcTimestamp();
    }
    return DateTimeExtensions::ToTimestamp(
        kind == platform::DateTimeKind::Local ? platform::DateTime::Now() : platform::DateTime::UtcNow());
}

void TimeUpdater::OnEnable() {
    if (_config == nullptr) {
        _config = &TimeUpdaterConfig::Shared();
    }
    // Disabling stopped the routine; timers still listed go on ticking.
    if (!_timers.empty() && !RoutineRunning()) {
        StartTicking();
    }
}

bool TimeUpdater::RoutineRunning() const {
    return _updateRoutine && GetEngine().GetScheduler().IsRunning(_updateRoutine);
}

// Does nothing while inactive; the timers stay listed and OnEnable starts the routine later.
void TimeUpdater::StartTicking() {
    if (IsActiveAndEnabled()) {
        _updateRoutine = StartRoutine(UpdateTimers());
    }
}

engine::Routine TimeUpdater::UpdateTimers() {
    for (;;) {
        co_await engine::WaitForSecondsRealtime{kTickSeconds};
        // By index, re-reading the count: timers added during the pass are ticked in it.
        for (_next = 0; _next < _timers.size();) {
            _timers[_next++]->Update();
        }
    }
}
