#pragma once

#include "engine/Routine.hpp"
#include "engine/Scheduler.hpp"
#include "framework/serializers/ValueSerializers.hpp"
#include "framework/variables/ReactiveVariable_CustomSerialized.hpp"

#include <cstdint>
#include <functional>
#include <string>

// A persisted whole-seconds value with a countdown beside it. The countdown measures real
// time since start-up, refreshes its label text once per second ("2 days", "1 day",
// "05:07:09") and calls its finish callback once the time is up. The stored value is not
// touched by the countdown.
class SimpleTimerVariable : public ReactiveVariable_CustomSerialized<std::int64_t, CustomSerializer_Long> {
public:
    using ReactiveVariable_CustomSerialized::ReactiveVariable_CustomSerialized;
    SimpleTimerVariable(const SimpleTimerVariable&) = delete;
    SimpleTimerVariable& operator=(const SimpleTimerVariable&) = delete;
    ~SimpleTimerVariable() override;

    // Counts `seconds` down from now, replacing a running countdown. The finish callback is
    // never called from inside this call: a countdown that is already over finishes in the
    // next frame, so a callback that restarts it cannot recurse.
    virtual void StartWithInitialTime(std::int64_t seconds, std::function<void()> onFinish);
    virtual void StopTimer();
    // Refreshes the text, or, once the time left is below zero, stops the countdown and
    // then calls the finish callback (which may start a new one).
    virtual void UpdateTimer();

    bool IsRunning() const;
    std::string DisplayValue() const override { return _displayValue; }

private:
    engine::Routine Tick(bool overAlready);
    static double Now();

    std::int64_t _remainingTime = 0;
    // Kept to the fraction: rounding it would move the end by up to a second.
    double _startTimerValue = 0.0;
    std::string _displayValue;
    engine::RoutineHandle _routine;
    engine::Scheduler* _scheduler = nullptr;
    std::function<void()> _onTimerFinishCallback;
};
