/*
 * Starts the animation on activation and stops it 0.3 seconds after deactivation.
 */
#include "shell/widgets/UIAnimatable_Flare.hpp"

#include "framework/animation/AnimationController.hpp"

UIAnimatable_Flare::UIAnimatable_Flare(AnimationController& animationController)
    : _animationController(animationController) {}

void UIAnimatable_Flare::Activated() {
    UIBehaviour_Component::Activated();
    // Reopening within the delay must drop the pending stop, or it would cut the new play short.
    _stop.Cancel();
    _animationController.PlayButton();
}

void UIAnimatable_Flare::Deactivated() {
    UIBehaviour_Component::Deactivated();
    AnimationController* controller = &_animationController;
    _stop = Invoke([controller] { controller->Stop(); }, kStopDelay);
}
