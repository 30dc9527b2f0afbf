/*
 * Turns the text of the label's variable into a block power and gives back the display value the
 * table holds for it. The base class supplies the raw text; this override parses it, raises 0 to 1
 * and looks it up. A missing table or an unlisted power gives an empty string.
 */
#include "board/LocalizedTextWithKeySelection_GenericVariableAsPowerOfTwo.hpp"

#include "board/data/PossibleValuesScriptableObject.hpp"
#include "framework/logging/LogChannel.hpp"

#include <charconv>

using Kestrion::Tallyworks::ScriptableObjects::PossibleValue;
using Kestrion::Tallyworks::ScriptableObjects::PossibleValuesScriptableObject;

LocalizedTextWithKeySelection_GenericVariableAsPowerOfTwo::
    LocalizedTextWithKeySelection_GenericVariableAsPowerOfTwo(
        engine::ui::Label& label, LocalizationSystem& localizationSystem, std::string localizationKey,
        DisplayStringValueScriptableObject& parameter, const PossibleValuesScriptableObject* possibleValues,
        TextCase textCase)
    : LocalizedTextWithKeySelection_GenericVariable(label, localizationSystem, std::move(localizationKey),
                                                    parameter, textCase),
      _possibleValues(possibleValues) {}

std::optional<std::string> LocalizedTextWithKeySelection_GenericVariableAsPowerOfTwo::Parameter() const {
    if (_possibleValues == nullptr) {
        UILogger::Error("Invalid _possibleValues",
                        {"LocalizedTextWithKeySelection_GenericVariableAsPowerOfTwo"});
        return std::string();
    }
    const std::string text = LocalizedTextWithKeySelection_GenericVariable::Parameter().value_or("");
    int power = 0;
    // On failure from_chars leaves power untouched, so empty, non-numeric or overflowing text
    // stays 0 and is then raised to 1. Parsing stops at the first non-digit: "9 " still gives 9.
    std::from_chars(text.data(), text.data() + text.size(), power);
    // An empty board's goal reads as 0: the smallest block stands in.
    if (power == 0) {
        power = 1;
    }
    const PossibleValue* value = _possibleValues->Find(power);
    return value != nullptr ? value->DisplayValue : std::string();
}
