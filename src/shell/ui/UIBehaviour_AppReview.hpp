#pragma once

#include "shell/ui/UIBehaviour.hpp"

class IntEvent;
class IntVariable;

// The review ask popup: the player's stars go to the review service; enough of them
// also clear the popups half a second later, as the store takes over.
class UIBehaviour_AppReview : public UIBehaviour {
public:
    static constexpr double kClearDelay = 0.5;

    UIBehaviour_AppReview(UIBehaviourSettings settings, IntEvent* reviewEvent, IntVariable* reviewPopupStars)
        : UIBehaviour(std::move(settings)), _reviewEvent(reviewEvent), _reviewPopupStars(reviewPopupStars) {}

    void Rate(int stars);

private:
    IntEvent* _reviewEvent;
    IntVariable* _reviewPopupStars;
};
