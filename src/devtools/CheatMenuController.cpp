/*
 * Shows the current diamond balance and merge count when the menu opens, then writes edits of the
 * two fields straight back to the same variables. The listeners live only between OnOpened and
 * OnClosed, so a change made while the menu is closed is not followed here. The partner toggle is
 * only read: each reported change is passed on to the partner service.
 */
#include "devtools/CheatMenuController.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/InputField.hpp"
#include "framework/resources/Resource_HardCurrency.hpp"
#include "framework/services/ZentrixSystem.hpp"
#include "framework/utils/StringExtensions.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <utility>

namespace Kestrion::Tallyworks::UI {

CheatMenuController::CheatMenuController(UIBehaviourSettings settings, CheatMenuControllerSettings menu)
    : UIBehaviour(std::move(settings)), _menu(std::move(menu)) {}

void CheatMenuController::OnOpened() {
    UIBehaviour::OnOpened();
    // Shown before the listeners are added: showing a value must not write it back.
    if (_menu.diamondsInputField != nullptr && _menu.currency != nullptr) {
        _menu.diamondsInputField->SetTextWithoutNotify(std::to_string(_menu.currency->Balance()));
    }
    if (_menu.levelMergesCountInputField != nullptr && _menu.levelMergesCount != nullptr) {
        _menu.levelMergesCountInputField->SetTextWithoutNotify(
            std::to_string(_menu.levelMergesCount->Value()));
    }
    StartListening();
    // Every opening returns to the first tab, whichever one was showing at the last close.
    if (!_menu.tabs.empty()) {
        SetTab(_menu.tabs.front().button);
    }
}

void CheatMenuController::OnClosed() {
    UIBehaviour::OnClosed();
    StopListening();
}

// Tabs are matched by button pointer. With three tabs and the second button passed in, the second
// page shows and its button stops being pressable, while the other two pages hide and their
// buttons become pressable. A button that belongs to no tab hides every page.
void CheatMenuController::SetTab(const engine::ui::Button* button) {
    for (const CheatMenuControllerSettings::Tab& tab : _menu.tabs) {
        const bool selected = tab.button == button;
        if (tab.page != nullptr) {
            tab.page->SetActive(selected);
        }
        if (tab.button != nullptr) {
            tab.button->SetInteractable(!selected);
        }
    }
}

// Replaces the whole balance rather than adding to it; text that is not a number sets it to 0.
void CheatMenuController::OnDiamondsValueChanged(const std::string& text) {
    if (_menu.currency != nullptr) {
        _menu.currency->SetValue(platform::ObscuredInt(StringExtensions::IntParse(text)));
    }
}

void CheatMenuController::OnLevelMergesCountValueChanged(const std::string& text) {
    if (_menu.levelMergesCount != nullptr) {
        _menu.levelMergesCount->SetValue(StringExtensions::IntParse(text));
    }
}

// The listener gets no argument, so the toggle's value is read at the moment of the call.
void CheatMenuController::OnP2EUserToggleChanged() {
    if (_menu.zentrixSystem != nullptr && _menu.p2eUserToggle != nullptr) {
        _menu.zentrixSystem->ToggleZentrixStatus(_menu.p2eUserToggle->Value());
    }
}

// Each listener added here needs its counterpart in StopListening, or it would outlive the open
// menu.
void CheatMenuController::StartListening() {
    if (_menu.diamondsInputField != nullptr) {
        _menu.diamondsInputField->OnValueChanged().Add(
            engine::Bind<&CheatMenuController::OnDiamondsValueChanged>(this));
    }
    if (_menu.levelMergesCountInputField != nullptr) {
        _menu.levelMergesCountInputField->OnValueChanged().Add(
            engine::Bind<&CheatMenuController::OnLevelMergesCountValueChanged>(this));
    }
    if (_menu.p2eUserToggle != nullptr) {
        _menu.p2eUserToggle->Subscribe(engine::Bind<&CheatMenuController::OnP2EUserToggleChanged>(this));
    }
}

// Repeats the null checks of StartListening; the references are set only in the constructor, so
// the same listeners are reached.
void CheatMenuController::StopListening() {
    if (_menu.diamondsInputField != nullptr) {
        _menu.diamondsInputField->OnValueChanged().Remove(
            engine::Bind<&CheatMenuController::OnDiamondsValueChanged>(this));
    }
    if (_menu.levelMergesCountInputField != nullptr) {
        _menu.levelMergesCountInputField->OnValueChanged().Remove(
            engine::Bind<&CheatMenuController::OnLevelMergesCountValueChanged>(this));
    }
    if (_menu.p2eUserToggle != nullptr) {
        _menu.p2eUserToggle->Unsubscribe(engine::Bind<&CheatMenuController::OnP2EUserToggleChanged>(this));
    }
}

} // namespace Kestrion::Tallyworks::UI
