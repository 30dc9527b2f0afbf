#pragma once

#include "shell/uitools/ButtonElement.hpp"

class AudioData;

// The click sound of the button at or below it, played after the button's own click
// handlers (it joins the button's list last, when enabled), so a click that switches the
// sound off is already silent.
class ButtonClick : public ButtonElement {
public:
    // Without a sound the button stays silent.
    explicit ButtonClick(AudioData* buttonClick) : _buttonClick(buttonClick) {}

protected:
    void OnButtonClick() override;

private:
    AudioData* _buttonClick;
};
