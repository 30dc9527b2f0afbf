/*
 * Feeds a variable's display text into a localized label. The base class does the look-up and
 * formatting and calls Parameter for the value, while this class adds the base's own callback to
 * the variable's change event between OnEnable and OnDisable. The variable is held by reference
 * and must outlive the label.
 */
#include "framework/localization/LocalizedTextWithKeySelection_GenericVariable.hpp"

#include "framework/variables/DisplayStringValueScriptableObject.hpp"

LocalizedTextWithKeySelection_GenericVariable::LocalizedTextWithKeySelection_GenericVariable(
    engine::ui::Label& label, LocalizationSystem& localizationSystem, std::string localizationKey,
    DisplayStringValueScriptableObject& parameter, TextCase textCase, bool changeFont,
    std::string defaultFont)
    : LocalizedTextWithKeySelection(label, localizationSystem, std::move(localizationKey), textCase,
                                    changeFont, std::move(defaultFont)),
      _parameter(parameter) {}

void LocalizedTextWithKeySelection_GenericVariable::OnEnable() {
    LocalizedTextWithKeySelection::OnEnable();
    _parameter.OnDisplayValueChanged().Add(ApplyLocalizationCallback());
}

void LocalizedTextWithKeySelection_GenericVariable::OnDisable() {
    // Removal works because ApplyLocalizationCallback builds a callback equal to the one added in
    // OnEnable.
    _parameter.OnDisplayValueChanged().Remove(ApplyLocalizationCallback());
    LocalizedTextWithKeySelection::OnDisable();
}

// Read at each application instead of being cached, so a language change also picks up the latest
// value.
std::optional<std::string> LocalizedTextWithKeySelection_GenericVariable::Parameter() const {
    return _parameter.DisplayValue();
}
