/*
 * Rewrites the label whenever the variable's display text changes, listening only while the
 * component is enabled.
 */
#include "app/VariableLabel.hpp"

#include "engine/ui/Label.hpp"
#include "framework/variables/DisplayStringValueScriptableObject.hpp"

#include <utility>

namespace app {

VariableLabel::VariableLabel(engine::ui::Label& label, DisplayStringValueScriptableObject& variable,
                             std::string caption)
    : _label(label), _variable(variable), _caption(std::move(caption)) {}

void VariableLabel::OnEnable() {
    _variable.OnDisplayValueChanged().Add(engine::Bind<&VariableLabel::Show>(this));
    // Changes made while disabled were not heard, so the text is brought up to date at once.
    Show();
}

void VariableLabel::OnDisable() {
    // Must bind the same method and object as OnEnable for the listener to be found.
    _variable.OnDisplayValueChanged().Remove(engine::Bind<&VariableLabel::Show>(this));
}

void VariableLabel::Show() {
    _label.SetText(_caption + _variable.DisplayValue());
}

} // namespace app
