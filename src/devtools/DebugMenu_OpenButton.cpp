/*
 * Counts presses and runs the callback on the fifth, starting again from zero.
 */
#include "devtools/DebugMenu_OpenButton.hpp"

namespace Kestrion::Tallyworks::UI {

void DebugMenu_OpenButton::OnPointerDown(engine::ui::PointerEventData& /*data*/) {
    // Cancelled before counting, so the previous press's reset cannot clear a count still growing.
    _pendingReset.Cancel();
    ++_currentClicks;
    if (_currentClicks >= ClicksToOpen) {
        _currentClicks = 0;
        if (_onConditionMet) {
            _onConditionMet();
        }
        return;
    }
    _pendingReset = Invoke([this] { _currentClicks = 0; }, kResetDelaySeconds, engine::TimeMode::Unscaled);
}

} // namespace Kestrion::Tallyworks::UI
