#pragma once

#include "framework/localization/LocalizedTextWithKeySelection_GenericVariable.hpp"

namespace Kestrion::Tallyworks::ScriptableObjects {
class PossibleValuesScriptableObject;
}

// A localized label filled with the number of a block: its variable holds a power, and
// the label shows that power's display value from the value table ("512").
class LocalizedTextWithKeySelection_GenericVariableAsPowerOfTwo
    : public LocalizedTextWithKeySelection_GenericVariable {
public:
    LocalizedTextWithKeySelection_GenericVariableAsPowerOfTwo(
        engine::ui::Label& label, LocalizationSystem& localizationSystem, std::string localizationKey,
        DisplayStringValueScriptableObject& parameter,
        const Kestrion::Tallyworks::ScriptableObjects::PossibleValuesScriptableObject* possibleValues,
        TextCase textCase = TextCase::AsIs);

protected:
    std::optional<std::string> Parameter() const override;

private:
    const Kestrion::Tallyworks::ScriptableObjects::PossibleValuesScriptableObject* _possibleValues;
};
