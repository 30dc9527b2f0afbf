/*
 * Fills in the version label and hides the cheat menu button each time the settings screen opens.
 * Either part may be null and is then passed over.
 */
#include "shell/SettingsController.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/Label.hpp"

SettingsController::SettingsController(UIBehaviourSettings settings, SettingsControllerSettings parts)
    : UIBehaviour(std::move(settings)), _parts(std::move(parts)) {}

void SettingsController::OnOpened() {
    UIBehaviour::OnOpened();
    if (_parts.applicationVersion != nullptr) {
        _parts.applicationVersion->SetText(_parts.version);
    }
    if (_parts.openCheatMenuButton != nullptr) {
        _parts.openCheatMenuButton->SetActive(false);
    }
}
