#pragma once

#include "engine/Component.hpp"
#include "engine/WeakRef.hpp"

namespace engine::ui {
class Button;
}

// A component that reacts to the first button below it: while enabled, a click of that
// button calls OnButtonClick.
class ButtonElement : public engine::Component {
public:
    // The first button at or below its object, inactive ones included; looked up on
    // first use.
    engine::ui::Button* ThisButton();

protected:
    void OnEnable() override;
    void OnDisable() override;
    unsigned Updates() const override { return kNoUpdates; }

    virtual void OnButtonClick() {}

private:
    void Clicked() { OnButtonClick(); }

    engine::WeakRef<engine::ui::Button> _button;
};
