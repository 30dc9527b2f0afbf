#pragma once

#include "engine/Component.hpp"

#include <string>

class DisplayStringValueScriptableObject;

namespace engine::ui {
class Label;
}

namespace app {

// Keeps a label on the display text of a shared variable, after a fixed caption.
class VariableLabel : public engine::Component {
public:
    VariableLabel(engine::ui::Label& label, DisplayStringValueScriptableObject& variable,
                  std::string caption);

protected:
    void OnEnable() override;
    void OnDisable() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    void Show();

    engine::ui::Label& _label;
    DisplayStringValueScriptableObject& _variable;
    std::string _caption;
};

} // namespace app
