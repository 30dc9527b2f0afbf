/*
 * Lifts the input block first, then goes back one screen and has the panel redraw without
 * animation.
 */
#include "progression/IAP_BuyButtonStarterPackPopup.hpp"

#include "progression/IStarterPackPanel.hpp"
#include "shell/ui/UISystem.hpp"

void IAP_BuyButtonStarterPackPopup::OnAnimationCompleted() {
    IAP_BuyButtonPack::OnAnimationCompleted();
    _uiSystem.OnBack();
    if (_starterPackHandler != nullptr) {
        _starterPackHandler->UpdatePanel(false, {});
    }
}
