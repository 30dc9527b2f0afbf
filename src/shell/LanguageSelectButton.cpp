/*
 * Redraws one language's label on request: text and colour change only in UpdateView, so call it
 * after SetLanguage or after the current language changes.
 */
#include "shell/LanguageSelectButton.hpp"

#include "engine/ui/Label.hpp"
#include "shell/LanguageDisplayText.hpp"

namespace Kestrion::Tallyworks::UI {

LanguageSelectButton::LanguageSelectButton(Parts parts, SystemLanguage language)
    : _parts(parts), _language(language) {}

void LanguageSelectButton::UpdateView(SystemLanguage currentLanguage) {
    _parts.text.SetText(LanguageDisplayText(_parts.localizationSystem, _language, _parts.textCase));
    _parts.text.SetColor(_language == currentLanguage ? _parts.selectedColor : _parts.defaultColor);
}

} // namespace Kestrion::Tallyworks::UI
