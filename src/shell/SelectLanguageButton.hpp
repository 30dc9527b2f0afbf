#pragma once

#include "engine/Component.hpp"
#include "framework/localization/TextCase.hpp"

class LanguageVariable;
class LocalizationSystem;

namespace engine::ui {
class Label;
}

// The settings screen's language button: its caption names the current language and
// follows every change of it while enabled.
class SelectLanguageButton : public engine::Component {
public:
    SelectLanguageButton(LocalizationSystem& localizationSystem, LanguageVariable& languageVariable,
                         engine::ui::Label& selectedLanguageText, TextCase textCase);

protected:
    void OnEnable() override;
    void OnDisable() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    void UpdateText();

    LocalizationSystem& _localizationSystem;
    LanguageVariable& _languageVariable;
    engine::ui::Label& _selectedLanguageText;
    TextCase _textCase;
};
