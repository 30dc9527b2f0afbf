#pragma once

#include "progression/IAP_BuyButtonBase.hpp"

class IStarterPackPanel;
class UISystem;

// The starter pack's buy button on its offer popup: once the rewards are in, input comes
// back, the popup closes and the shop's starter-pack panel (when there is one) redraws.
class IAP_BuyButtonStarterPackPopup : public IAP_BuyButtonPack {
public:
    IAP_BuyButtonStarterPackPopup(Wiring wiring, UISystem& uiSystem, IStarterPackPanel* starterPackHandler)
        : IAP_BuyButtonPack(std::move(wiring)), _uiSystem(uiSystem), _starterPackHandler(starterPackHandler) {
    }

protected:
    void OnAnimationCompleted() override;

private:
    UISystem& _uiSystem;
    IStarterPackPanel* _starterPackHandler;
};
