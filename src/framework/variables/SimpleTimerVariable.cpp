/*
 * Runs a countdown as an engine routine that wakes once per real second. Starting stores the
 * length and the start moment. Each wake-up recomputes the time left from those two rather than
 * subtracting one, so late wake-ups do not add up. When the time left drops below zero, the
 * routine is stopped before the finish callback runs.
 */
#include "framework/variables/SimpleTimerVariable.hpp"

#include "engine/Engine.hpp"
#include "framework/logging/LogChannel.hpp"
#include "platform/InvariantFormat.hpp"
#include "platform/TimeSpan.hpp"

#include <utility>

SimpleTimerVariable::~SimpleTimerVariable() {
    // The routine works through `this`, so it must be stopped before the members go.
    StopTimer();
}

double SimpleTimerVariable::Now() {
    const engine::Engine* running = engine::Engine::Current();
    return running != nullptr ? running->RealtimeSinceStartup() : 0.0;
}

void SimpleTimerVariable::StartWithInitialTime(std::int64_t seconds, std::function<void()> onFinish) {
    // Only one handle is kept; overwriting it without stopping would leave the old routine
    // ticking.
    StopTimer();
    _remainingTime = seconds;
    _startTimerValue = Now();
    _onTimerFinishCallback = std::move(onFinish);

    // The time left now is exactly `seconds`.
    const bool overAlready = seconds < 0;
    if (!overAlready) {
        UpdateTimer();
    }
    engine::Engine* running = engine::Engine::Current();
    if (running == nullptr) {
        TimeLogger::Error(Key() + " cannot count down without a running engine", {"SimpleTimerVariable"});
        return;
    }
    _scheduler = &running->GetScheduler();
    _routine = _scheduler->Start(Tick(overAlready), this);
}

engine::Routine SimpleTimerVariable::Tick(bool overAlready) {
    if (overAlready) {
        co_await engine::NextFrame{};
        UpdateTimer();
    }
    for (;;) {
        co_await engine::WaitForSecondsRealtime{1.0};
        UpdateTimer();
    }
}

void SimpleTimerVariable::StopTimer() {
    if (IsRunning()) {
        // The stored scheduler pointer is used only after IsRunning has matched it to the current
        // engine's scheduler, since it may outlive its engine.
        _scheduler->Stop(_routine);
    }
    _routine = {};
    _scheduler = nullptr;
}

bool SimpleTimerVariable::IsRunning() const {
    engine::Engine* running = engine::Engine::Current();
    // A handle from an engine that is gone means nothing to the one running now.
    return _routine && running != nullptr && _scheduler == &running->GetScheduler() &&
           _scheduler->IsRunning(_routine);
}

void SimpleTimerVariable::UpdateTimer() {
    const double left = static_cast<double>(_remainingTime) + _startTimerValue - Now();
    if (left < 0.0) {
        StopTimer();
        // Moved out first: the callback may start a new countdown with a new callback.
        const std::function<void()> onFinish = std::move(_onTimerFinishCallback);
        _onTimerFinishCallback = nullptr;
        if (onFinish) {
            onFinish();
        }
        return;
    }
    // 18429 seconds left give "05:07:09"; 93784 seconds (1 day, 02:03:04) give just "1 day".
    const platform::TimeSpan span = platform::TimeSpan::FromSeconds(left);
    const int days = span.Days();
    _displayValue = days >= 1
                        ? std::to_string(days) + (days == 1 ? " day" : " days")
                        : platform::FormatD(span.Hours(), 2) + ":" + platform::FormatD(span.Minutes(), 2) +
                              ":" + platform::FormatD(span.Seconds(), 2);
    OnDisplayValueChanged().Invoke();
}
