#pragma once

#include "shell/ui/UIBehaviour.hpp"

#include <string>

class LocalizationSystem;
class StringStringEvent;

namespace engine::ui {
class Label;
}

// The popup that tells the player no rewarded ad is available for a power-up; any code
// raises it through its event with the title's and the details' keys.
class UIBehaviour_WatchAdForPowerUpErrorPopup : public UIBehaviour {
public:
    struct Parts {
        LocalizationSystem* localizationSystem = nullptr;
        UIStateBase* state = nullptr;
        engine::ui::Label* title = nullptr;
        engine::ui::Label* details = nullptr;
        StringStringEvent* popupEvent = nullptr;
    };

    UIBehaviour_WatchAdForPowerUpErrorPopup(UIBehaviourSettings settings, Parts parts);

    void Open(std::string title, std::string description);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Parts _parts;
};
