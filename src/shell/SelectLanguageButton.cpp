/*
 * Writes the current language's name into the button's label, in the letter case chosen at
 * construction, and writes it again on each change of the language variable. The subscription
 * lasts only while the component is enabled.
 */
#include "shell/SelectLanguageButton.hpp"

#include "engine/ui/Label.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/LanguageDisplayText.hpp"

SelectLanguageButton::SelectLanguageButton(LocalizationSystem& localizationSystem,
                                           LanguageVariable& languageVariable,
                                           engine::ui::Label& selectedLanguageText, TextCase textCase)
    : _localizationSystem(localizationSystem), _languageVariable(languageVariable),
      _selectedLanguageText(selectedLanguageText), _textCase(textCase) {}

void SelectLanguageButton::OnEnable() {
    // Changes made while the button was disabled were not heard, so the caption is brought up to
    // date first.
    UpdateText();
    _languageVariable.Subscribe(engine::Bind<&SelectLanguageButton::UpdateText>(this));
}

void SelectLanguageButton::OnDisable() {
    _languageVariable.Unsubscribe(engine::Bind<&SelectLanguageButton::UpdateText>(this));
}

void SelectLanguageButton::UpdateText() {
    _selectedLanguageText.SetText(
        LanguageDisplayText(_localizationSystem, _languageVariable.Value(), _textCase));
}
