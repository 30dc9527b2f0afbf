#pragma once

#include "framework/variables/SystemLanguage.hpp"
#include "shell/ui/UIBehaviour.hpp"

#include <vector>

class LanguageVariable;

namespace Kestrion::Tallyworks::UI {

class LanguageSelectButton;

// The language picker: a button per language; a press makes it the current language at
// once, so every label that follows the language redraws in the same frame's
// notification, and the choice is saved with the variable.
class LanguageSelectPopup : public UIBehaviour {
public:
    LanguageSelectPopup(UIBehaviourSettings settings, LanguageVariable& languageVariable,
                        std::vector<LanguageSelectButton*> languageSelectButtons);

    void OnOpened() override;
    void OnClick(SystemLanguage language);

protected:
    void Awake() override;

private:
    void UpdateButtons();

    LanguageVariable& _languageVariable;
    std::vector<LanguageSelectButton*> _languageSelectButtons;
};

} // namespace Kestrion::Tallyworks::UI
