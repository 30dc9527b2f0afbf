/*
 * Chooses the unlocks that bring the popup; IsActive comes first, so its effects happen even when
 * the block then rules the popup out.
 */
#include "progression/StarterPackHandlerBase.hpp"

#include "framework/variables/TypedVariables.hpp"

bool StarterPackHandlerBase::CanShowStarterPackPopup() {
    if (!IsActive()) {
        return false;
    }
    const int current = _popupRule.currentUnlockedBlock.Value();
    const int minimum = _popupRule.crazyDealMinBlockUnlocked.Value();
    if (current < minimum) {
        return false;
    }
    const int frequency = _popupRule.crazyDealPopupFrequency.Value();
    const int sinceMinimum = current - minimum;
    if (frequency == 0) {
        return sinceMinimum == 0;
    }
    if (frequency == -1) {
        return true;
    }
    // Minimum 5 and frequency 3 give blocks 5, 8 and 11.
    return sinceMinimum % frequency == 0;
}
