#pragma once

#include "shell/ui/UIBehaviour.hpp"

#include <string>
#include <vector>

class BoolVariable;
class IntVariable;
class Resource_HardCurrency;
class ZentrixSystem;

namespace engine::ui {
class Button;
class InputField;
} // namespace engine::ui

namespace Kestrion::Tallyworks::UI {

struct CheatMenuControllerSettings {
    struct Tab {
        engine::ui::Button* button = nullptr;
        engine::SceneObject* page = nullptr;
    };

    // Every reference is optional: a missing one switches off only what needs it.
    Resource_HardCurrency* currency = nullptr;
    // The merges counted towards the current level.
    IntVariable* levelMergesCount = nullptr;
    engine::ui::InputField* diamondsInputField = nullptr;
    engine::ui::InputField* levelMergesCountInputField = nullptr;
    // The partner status switch; the partner service follows every change of it.
    BoolVariable* p2eUserToggle = nullptr;
    ZentrixSystem* zentrixSystem = nullptr;
    // In order: the first one is selected whenever the menu opens.
    std::vector<Tab> tabs;
};

// The debug menu popup: sets the diamond balance, the level's merge count and the
// partner status while it is open, with its pages behind tab buttons.
class CheatMenuController : public UIBehaviour {
public:
    CheatMenuController(UIBehaviourSettings settings, CheatMenuControllerSettings menu);

    void OnOpened() override;
    void OnClosed() override;

    // Shows the page of `button` alone; every other tab button stays pressable.
    void SetTab(const engine::ui::Button* button);

    void OnDiamondsValueChanged(const std::string& text);
    void OnLevelMergesCountValueChanged(const std::string& text);
    void OnP2EUserToggleChanged();

private:
    void StartListening();
    void StopListening();

    CheatMenuControllerSettings _menu;
};

} // namespace Kestrion::Tallyworks::UI
