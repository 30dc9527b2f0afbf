/*
 * Ties a click on the button to one OnBack call on the UI system.
 */
#include "shell/ui/UIButton_Back.hpp"

#include "shell/ui/UISystem.hpp"

UIButton_Back::UIButton_Back(UISystem& uiSystem) : _uiSystem(uiSystem) {
    OnClick().Add(engine::Bind<&UIButton_Back::GoBack>(this));
}

void UIButton_Back::GoBack() {
    _uiSystem.OnBack();
}
