/*
 * Ties a click to activating one state, held by reference, so the state must outlive the button.
 */
#include "shell/ui/UIStateButton.hpp"

#include "shell/ui/UIStateBase.hpp"

UIStateButton::UIStateButton(UIStateBase& state) : _state(state) {
    OnClick().Add(engine::Bind<&UIStateButton::ActivateState>(this));
}

void UIStateButton::ActivateState() {
    _state.Activate();
}
