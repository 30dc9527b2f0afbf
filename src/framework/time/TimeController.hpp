#pragma once

#include "engine/Trackable.hpp"
#include "framework/time/TimeOffsetVariable.hpp"
#include "platform/DateTime.hpp"
#include "platform/TimeSpan.hpp"

// The game's clock: UTC now plus the developer tools' offset. The enabled controller of
// the current context serves the static Now; with none enabled Now is plain UTC, so code that reads the
// clock early (or after the controller went) never calls into nothing.
class TimeController : public engine::Trackable {
public:
    explicit TimeController(TimeOffsetVariable& mainTimeOffset) : _mainTimeOffset(mainTimeOffset) {}
    TimeController(const TimeController&) = delete;
    TimeController& operator=(const TimeController&) = delete;
    ~TimeController() override;

    // The asset's enable and disable hooks.
    void OnEnable();
    void OnDisable();

    static platform::DateTime Now();

    platform::TimeSpan TimeOffsetTimeSpan() const { return _timeOffsetTimeSpan; }

private:
    void OnOffsetChanged() { _timeOffsetTimeSpan = _mainTimeOffset.Value().ToTimeSpan(); }

    TimeOffsetVariable& _mainTimeOffset;
    platform::TimeSpan _timeOffsetTimeSpan;
    bool _enabled = false;
};
