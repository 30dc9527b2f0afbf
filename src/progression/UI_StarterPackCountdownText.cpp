/*
 * Writes the time left until the starter pack's window ends and reacts once when that end has
 * passed. Activated and the per-frame LateUpdate share one path: read the window's end, call
 * OnCountdownTimeHasElapsed if it is newly over, then write the text. The reaction is virtual: the
 * base class refreshes the shop panel, and the popup variant goes back in the UI system.
 */
#include "progression/UI_StarterPackCountdownText.hpp"

#include "engine/ui/Label.hpp"
#include "framework/localization/LocalizationExtensions.hpp"
#include "framework/time/TimeController.hpp"
#include "progression/StarterPackHandler.hpp"
#include "progression/UI_StarterPackHandler.hpp"
#include "shell/ui/UISystem.hpp"
#include "shell/widgets/CountdownFormat.hpp"

#include <array>
#include <string>

namespace {
// Days, hours and minutes, or down to the seconds in the last hour.
constexpr int kTimeUnitsShown = 3;
} // namespace

UI_StarterPackCountdownText::UI_StarterPackCountdownText(LocalizationSystem* localizationSystem,
                                                         StarterPackHandler& starterPackHandler,
                                                         engine::ui::Label& countdownText,
                                                         UI_StarterPackHandler* panel)
    : _localizationSystem(localizationSystem), _starterPackHandler(starterPackHandler),
      _countdownText(countdownText), _panel(panel) {}

void UI_StarterPackCountdownText::Activated() {
    UIBehaviour_Component::Activated();
    // Writes the text at once, so the screen does not open with an old one. A window that ended
    // while the screen was hidden is also answered here.
    LateUpdate();
}

void UI_StarterPackCountdownText::LateUpdate() {
    if (!IsActive()) {
        return;
    }
    // Without a time limit there is nothing to count down to, and nothing ends.
    if (!_starterPackHandler.HasTimeLimit()) {
        _countdownText.SetText("");
        return;
    }
    const platform::DateTime end = _starterPackHandler.WindowEnd();
    const platform::TimeSpan span = end - TimeController::Now();
    // An empty _elapsedEnd differs from any date, so the first end to pass gets through. At
    // exactly zero the window does not count as over yet.
    if (span < platform::TimeSpan::Zero && _elapsedEnd != end) {
        // Stored before the call, so that an update set off by the reaction does not answer the
        // same end again.
        _elapsedEnd = end;
        OnCountdownTimeHasElapsed();
    }
    const CountdownParts parts = CountdownParts::Of(span);
    // Without a localization system the plain format is used: 1 day, 2 hours, 3 minutes and 4
    // seconds give "1:02:03:04".
    _countdownText.SetText(
        _localizationSystem != nullptr
            ? LocalizationExtensions::GetLocalizedTime(*_localizationSystem, kTimeUnitsShown, parts.days,
                                                       parts.hours, parts.minutes, parts.seconds)
            : FormatCountdown("{0}:{1:D2}:{2:D2}:{3:D2}",
                              std::array<int, 4>{parts.days, parts.hours, parts.minutes, parts.seconds}));
}

void UI_StarterPackCountdownText::OnCountdownTimeHasElapsed() {
    if (_panel != nullptr) {
        _panel->UpdateView(true, {});
    }
}

// The base class gets no panel, since the override below replaces the one method that uses it.
UI_StarterPackPopupCountdownText::UI_StarterPackPopupCountdownText(LocalizationSystem* localizationSystem,
                                                                   StarterPackHandler& starterPackHandler,
                                                                   engine::ui::Label& countdownText,
                                                                   UISystem& uiSystem)
    : UI_StarterPackCountdownText(localizationSystem, starterPackHandler, countdownText, nullptr),
      _uiSystem(uiSystem) {}

// Relies on the base class calling it once for each end: a call every frame would keep going back
// through the screens.
void UI_StarterPackPopupCountdownText::OnCountdownTimeHasElapsed() {
    _uiSystem.OnBack();
}
