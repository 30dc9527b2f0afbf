/*
 * Two event lists drive one button's interactable flag: an event from the first list clears it,
 * one from the second sets it, and the last raised wins.
 */
#include "shell/uitools/UI_ButtonToggler.hpp"

#include "engine/Callback.hpp"
#include "engine/ui/Button.hpp"

void UI_ButtonToggler::OnEnable() {
    for (SimpleEvent* event : _toggleOffEvents) {
        event->Subscribe(engine::Bind<&UI_ButtonToggler::ToggleOff>(this));
    }
    for (SimpleEvent* event : _toggleOnEvents) {
        event->Subscribe(engine::Bind<&UI_ButtonToggler::ToggleOn>(this));
    }
}

void UI_ButtonToggler::OnDisable() {
    // Pairs with OnEnable; the button keeps whatever state the last event gave it.
    for (SimpleEvent* event : _toggleOffEvents) {
        event->Unsubscribe(engine::Bind<&UI_ButtonToggler::ToggleOff>(this));
    }
    for (SimpleEvent* event : _toggleOnEvents) {
        event->Unsubscribe(engine::Bind<&UI_ButtonToggler::ToggleOn>(this));
    }
}

void UI_ButtonToggler::ToggleOff() {
    _button.SetInteractable(false);
}

void UI_ButtonToggler::ToggleOn() {
    _button.SetInteractable(true);
}
