#pragma once

#include "engine/Component.hpp"

class AudioData;

namespace engine::ui {
class Button;
}

// The click sound of a button: played after the button's own click handlers have run, so
// a click that switches the sound off is already silent.
class ButtonClick : public engine::Component {
public:
    // Without a sound the button stays silent. The button lives on the same object.
    ButtonClick(engine::ui::Button& button, AudioData* buttonClick);

protected:
    void Awake() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    void OnClick();

    engine::ui::Button& _button;
    AudioData* _buttonClick;
};
