/*
 * Finds the button on first use and ties its click to the component's enabled time. OnDisable
 * removes the same object and method pair that OnEnable added, so repeated enabling does not pile
 * up clicks.
 */
#include "shell/uitools/ButtonElement.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"

engine::ui::Button* ButtonElement::ThisButton() {
    if (!_button.IsSet()) {
        _button = Owner().GetComponentInChildren<engine::ui::Button>(true);
    }
    return _button.Get();
}

void ButtonElement::OnEnable() {
    if (engine::ui::Button* button = ThisButton()) {
        button->OnClick().Add(engine::Bind<&ButtonElement::Clicked>(this));
    }
}

void ButtonElement::OnDisable() {
    if (engine::ui::Button* button = ThisButton()) {
        button->OnClick().Remove(engine::Bind<&ButtonElement::Clicked>(this));
    }
}
