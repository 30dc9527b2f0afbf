#pragma once

#include "engine/Component.hpp"
#include "framework/localization/TextCase.hpp"

#include <string>

class IntVariable;

namespace engine::ui {
class Label;
}
namespace Kestrion::Tallyworks::ScriptableObjects {
class PossibleValuesScriptableObject;
}

// A label showing the number of the block whose power a variable holds, optionally set
// in a format ("x{0}"), following the variable while enabled.
class UIText_DisplayFormattedPowerOfTwo : public engine::Component {
public:
    UIText_DisplayFormattedPowerOfTwo(
        engine::ui::Label& text, IntVariable& variable,
        const Kestrion::Tallyworks::ScriptableObjects::PossibleValuesScriptableObject& possibleValues,
        TextCase textCase = TextCase::AsIs, std::string context = {});

protected:
    void OnEnable() override;
    void OnDisable() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    void UpdateText();

    engine::ui::Label& _text;
    IntVariable& _variable;
    const Kestrion::Tallyworks::ScriptableObjects::PossibleValuesScriptableObject& _possibleValues;
    TextCase _textCase;
    std::string _context;
};
