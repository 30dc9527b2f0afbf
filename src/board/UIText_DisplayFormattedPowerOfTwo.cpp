/*
 * Writes to a label the display text that a table gives for a variable's value, refreshing it on
 * display changes while the component is enabled. OnEnable and OnDisable add and remove the same
 * bound UpdateText.
 */
#include "board/UIText_DisplayFormattedPowerOfTwo.hpp"

#include "board/data/PossibleValuesScriptableObject.hpp"
#include "engine/ui/Label.hpp"
#include "framework/localization/LocalizationFormatter.hpp"
#include "framework/variables/TypedVariables.hpp"

using Kestrion::Tallyworks::ScriptableObjects::PossibleValue;
using Kestrion::Tallyworks::ScriptableObjects::PossibleValuesScriptableObject;

UIText_DisplayFormattedPowerOfTwo::UIText_DisplayFormattedPowerOfTwo(
    engine::ui::Label& text, IntVariable& variable, const PossibleValuesScriptableObject& possibleValues,
    TextCase textCase, std::string context)
    : _text(text), _variable(variable), _possibleValues(possibleValues), _textCase(textCase),
      _context(std::move(context)) {}

void UIText_DisplayFormattedPowerOfTwo::OnEnable() {
    // Writing before subscribing brings the label up to date with changes made while disabled.
    UpdateText();
    _variable.OnDisplayValueChanged().Add(engine::Bind<&UIText_DisplayFormattedPowerOfTwo::UpdateText>(this));
}

void UIText_DisplayFormattedPowerOfTwo::OnDisable() {
    _variable.OnDisplayValueChanged().Remove(
        engine::Bind<&UIText_DisplayFormattedPowerOfTwo::UpdateText>(this));
}

void UIText_DisplayFormattedPowerOfTwo::UpdateText() {
    const PossibleValue* value = _possibleValues.Find(_variable.Value());
    // A value absent from the table gives an empty text. The case is applied before the format, so
    // the context's own letters keep theirs: "128" in "x{0}" gives "x128".
    std::string text = ApplyCase(value != nullptr ? value->DisplayValue : std::string(), _textCase);
    if (!_context.empty()) {
        text = LocalizationFormatter::Format(_context, text);
    }
    _text.SetText(std::move(text));
}
