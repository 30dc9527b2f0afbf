/*
 * Writes a timer's remaining time into a label in one of two layouts, chosen anew at each timer
 * update. Enabling subscribes to the timer and draws at once rather than waiting for a tick;
 * disabling unsubscribes.
 */
#include "shell/widgets/UI_DisplayTimerVariableOnBadge.hpp"

#include "engine/ui/Label.hpp"
#include "framework/time/TimerWithOffsetVariable.hpp"
#include "shell/widgets/CountdownFormat.hpp"

#include <array>

UI_DisplayTimerVariableOnBadge::UI_DisplayTimerVariableOnBadge(TimerWithOffsetVariable& timer,
                                                               engine::ui::Label& text)
    : _timer(timer), _text(text) {}

void UI_DisplayTimerVariableOnBadge::OnEnable() {
    _timer.OnUpdate().Add(engine::Bind<&UI_DisplayTimerVariableOnBadge::OnTimerUpdate>(this));
    OnTimerUpdate();
}

void UI_DisplayTimerVariableOnBadge::OnDisable() {
    _timer.OnUpdate().Remove(engine::Bind<&UI_DisplayTimerVariableOnBadge::OnTimerUpdate>(this));
}

int UI_DisplayTimerVariableOnBadge::GetSeconds() {
    return CountdownParts::Of(_timeSpan).seconds;
}

int UI_DisplayTimerVariableOnBadge::GetMinutes() {
    return CountdownParts::Of(_timeSpan).minutes;
}

int UI_DisplayTimerVariableOnBadge::GetHours() {
    return CountdownParts::Of(_timeSpan).hours;
}

int UI_DisplayTimerVariableOnBadge::GetDays() {
    return CountdownParts::Of(_timeSpan).days;
}

void UI_DisplayTimerVariableOnBadge::OnTimerUpdate() {
    // Stored first because the getters below split this field, not the timer.
    _timeSpan = _timer.GetRemainingTime();
    _timerExpired = _timeSpan.TotalSeconds() <= 0;
    // Exactly 24 hours left shows "1d 0h 0m", without seconds; one second later the other layout
    // shows "23:59:59". Both layouts take their numbers from the virtual getters, so overrides
    // affect the choice as well as the text.
    if (GetDays() > 0) {
        const std::array<int, 3> values{GetDays(), GetHours(), GetMinutes()};
        _text.SetText(FormatCountdown("{0}d {1}h {2}m", values));
    } else {
        const std::array<int, 3> values{GetHours(), GetMinutes(), GetSeconds()};
        _text.SetText(FormatCountdown("{0:D2}:{1:D2}:{2:D2}", values));
    }
}
