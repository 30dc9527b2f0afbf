/*
 * Sends a star rating out through an event, then after a delay clears the popups if the rating
 * reaches the bar.
 */
#include "shell/ui/UIBehaviour_AppReview.hpp"

#include "framework/events/EventAsset.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/ui/UISystem.hpp"

void UIBehaviour_AppReview::Rate(int stars) {
    if (_reviewEvent != nullptr) {
        _reviewEvent->Invoke(stars);
    }
    Invoke(
        [this, stars] {
            // Read after the delay, so the latest value counts; without a variable the bar is 0.
            const int reviewStars = _reviewPopupStars != nullptr ? _reviewPopupStars->Value() : 0;
            if (stars >= reviewStars && GetUISystem() != nullptr) {
                GetUISystem()->ClearAllPopups();
            }
        },
        kClearDelay);
}
