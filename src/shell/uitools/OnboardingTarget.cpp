/*
 * Passes Action on to the click event of the Button beside it; without one, nothing happens.
 */
#include "shell/uitools/OnboardingTarget.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"

void OnboardingTarget::Action() {
    if (engine::ui::Button* button = Owner().GetComponent<engine::ui::Button>()) {
        button->OnClick().Invoke();
    }
}
