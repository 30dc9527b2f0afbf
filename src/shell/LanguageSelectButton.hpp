#pragma once

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "framework/localization/TextCase.hpp"
#include "framework/variables/SystemLanguage.hpp"

class LocalizationSystem;

namespace engine::ui {
class Button;
class Label;
} // namespace engine::ui

namespace Kestrion::Tallyworks::UI {

// One language of the picker: its name in the current language, marked out while it is
// the current one.
class LanguageSelectButton : public engine::Component {
public:
    struct Parts {
        engine::ui::Button& button;
        engine::ui::Label& text;
        engine::Color selectedColor;
        engine::Color defaultColor;
        LocalizationSystem& localizationSystem;
        TextCase textCase = TextCase::AsIs;
    };

    LanguageSelectButton(Parts parts, SystemLanguage language);

    engine::ui::Button& GetButton() const { return _parts.button; }
    SystemLanguage Language() const { return _language; }
    void SetLanguage(SystemLanguage language) { _language = language; }
    void UpdateView(SystemLanguage currentLanguage);

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    Parts _parts;
    SystemLanguage _language;
};

} // namespace Kestrion::Tallyworks::UI
