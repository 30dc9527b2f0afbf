#pragma once

#include "framework/remoteconfig/Variable_Configurable.hpp"
#include "shell/widgets/VariableBehaviour.hpp"

#include <vector>

namespace engine {
class SceneObject;
}

// The power-up buttons that offer a video, or those that do not, by the remote switch
// that pays power-ups with videos: on, the buttons without a video show.
class SwitchPowerUpButtons : public VariableBehaviour<BoolVariable_Configurable, bool> {
public:
    SwitchPowerUpButtons(BoolVariable_Configurable& watchAdForPower,
                         std::vector<engine::SceneObject*> buttonsWithWatchAd,
                         std::vector<engine::SceneObject*> buttonsWithoutWatchAd);

protected:
    void Behave() override;

private:
    std::vector<engine::SceneObject*> _buttonsWithWatchAd;
    std::vector<engine::SceneObject*> _buttonsWithoutWatchAd;
};
