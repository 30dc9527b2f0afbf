#include "shell/widgets/ButtonClick.hpp"

#include "engine/ui/Button.hpp"
#include "framework/audio/AudioData.hpp"

ButtonClick::ButtonClick(engine::ui::Button& button, AudioData* buttonClick)
    : _button(button), _buttonClick(buttonClick) {}

// Added once the button's other handlers are in place, so it runs after them.
void ButtonClick::Awake() {
    _button.OnClick().Add(engine::Bind<&ButtonClick::OnClick>(this));
}

void ButtonClick::OnClick() {
    if (_buttonClick != nullptr) {
        _buttonClick->Play();
    }
}
