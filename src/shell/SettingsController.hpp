#pragma once

#include "shell/ui/UIBehaviour.hpp"

#include <string>

namespace engine::ui {
class Label;
}

struct SettingsControllerSettings {
    engine::ui::Label* applicationVersion = nullptr;
    std::string version;
    engine::SceneObject* openCheatMenuButton = nullptr;
};

// The settings screen: the switches and the language button are widgets of their own;
// the screen shows the app's version and keeps the cheat menu's way in hidden.
class SettingsController : public UIBehaviour {
public:
    SettingsController(UIBehaviourSettings settings, SettingsControllerSettings parts);

    void OnOpened() override;

private:
    SettingsControllerSettings _parts;
};
