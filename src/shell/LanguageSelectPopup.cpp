/*
 * Connects each language button to the shared language variable. A press writes the variable and
 * then refreshes the buttons from it, so the highlight follows the stored value and not the press
 * itself. Opening refreshes them as well, which picks up a change made while the popup was closed.
 */
#include "shell/LanguageSelectPopup.hpp"

#include "engine/ui/Button.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/LanguageSelectButton.hpp"

#include <string>

namespace Kestrion::Tallyworks::UI {

LanguageSelectPopup::LanguageSelectPopup(UIBehaviourSettings settings, LanguageVariable& languageVariable,
                                         std::vector<LanguageSelectButton*> languageSelectButtons)
    : UIBehaviour(std::move(settings)), _languageVariable(languageVariable),
      _languageSelectButtons(std::move(languageSelectButtons)) {}

void LanguageSelectPopup::Awake() {
    UIBehaviour::Awake();
    // The handlers hold this popup and the button by pointer, so both must live as long as clicks
    // can arrive. No entry may be null.
    for (LanguageSelectButton* button : _languageSelectButtons) {
        // The button's language is read at the press: it may be set again after this.
        button->GetButton().OnClick().Add([this, button] { OnClick(button->Language()); });
    }
}

void LanguageSelectPopup::OnOpened() {
    UIBehaviour::OnOpened();
    UpdateButtons();
}

void LanguageSelectPopup::OnClick(SystemLanguage language) {
    UILogger::Info("OnClick - newLanguage: " + std::string(LanguageName(language)), {"LanguageSelectPopup"});
    // Written before the refresh, because UpdateButtons reads the variable back to choose the
    // highlighted button.
    _languageVariable.SetValue(language);
    UpdateButtons();
}

void LanguageSelectPopup::UpdateButtons() {
    const SystemLanguage current = _languageVariable.Value();
    for (LanguageSelectButton* button : _languageSelectButtons) {
        button->UpdateView(current);
    }
}

} // namespace Kestrion::Tallyworks::UI
