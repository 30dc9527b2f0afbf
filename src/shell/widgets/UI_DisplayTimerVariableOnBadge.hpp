#pragma once

#include "engine/Component.hpp"
#include "platform/TimeSpan.hpp"

#include <string>

class TimerWithOffsetVariable;

namespace engine::ui {
class Label;
}

// The short countdown of a badge: "1d 2h 3m" while a day or more is left, else
// "02:05:09"; zeros once the timer has run out.
class UI_DisplayTimerVariableOnBadge : public engine::Component {
public:
    UI_DisplayTimerVariableOnBadge(TimerWithOffsetVariable& timer, engine::ui::Label& text);

    bool TimerExpired() const { return _timerExpired; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    unsigned Updates() const override { return kNoUpdates; }

    virtual int GetSeconds();
    virtual int GetMinutes();
    virtual int GetHours();
    virtual int GetDays();
    virtual void OnTimerUpdate();

private:
    TimerWithOffsetVariable& _timer;
    engine::ui::Label& _text;
    bool _timerExpired = false;
    platform::TimeSpan _timeSpan;
};
