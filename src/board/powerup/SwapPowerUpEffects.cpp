/*
 * Turns the count of selected cells into at most one event: 1 raises the first-cell event, 2 the
 * second-cell event, and other counts, such as 0 or 3, raise nothing.
 */
#include "board/powerup/SwapPowerUpEffects.hpp"

namespace Kestrion::Tallyworks::Board::PowerUp {

void SwapPowerUpEffects::PlayAnimation() {
    CallAnimationFinish();
    RaiseAnimationStart();
}

void SwapPowerUpEffects::OnCellSelected(int cellCount) {
    SimpleEvent* event = cellCount == 1   ? _onFirstCellSelected
                         : cellCount == 2 ? _onSecondCellSelected
                                          : nullptr;
    if (event != nullptr) {
        event->Invoke();
    }
}

} // namespace Kestrion::Tallyworks::Board::PowerUp
