/*
 * Runs the base click handling first, then plays the sound.
 */
#include "shell/widgets/ButtonClick.hpp"

#include "framework/audio/AudioData.hpp"

void ButtonClick::OnButtonClick() {
    ButtonElement::OnButtonClick();
    if (_buttonClick != nullptr) {
        _buttonClick->Play();
    }
}
