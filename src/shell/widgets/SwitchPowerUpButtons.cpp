/*
 * Shows one of two button groups and hides the other according to a boolean variable. The base
 * class calls Behave on enable and again at each change, so the groups follow the variable while
 * this component is enabled.
 */
#include "shell/widgets/SwitchPowerUpButtons.hpp"

#include "engine/SceneObject.hpp"

SwitchPowerUpButtons::SwitchPowerUpButtons(BoolVariable_Configurable& watchAdForPower,
                                           std::vector<engine::SceneObject*> buttonsWithWatchAd,
                                           std::vector<engine::SceneObject*> buttonsWithoutWatchAd)
    : VariableBehaviour(watchAdForPower), _buttonsWithWatchAd(std::move(buttonsWithWatchAd)),
      _buttonsWithoutWatchAd(std::move(buttonsWithoutWatchAd)) {}

// The two loops set opposite states, so a button listed in both groups would end with the state of
// the second.
void SwitchPowerUpButtons::Behave() {
    const bool watchAdForPower = Value();
    for (engine::SceneObject* button : _buttonsWithWatchAd) {
        button->SetActive(!watchAdForPower);
    }
    for (engine::SceneObject* button : _buttonsWithoutWatchAd) {
        button->SetActive(watchAdForPower);
    }
}
