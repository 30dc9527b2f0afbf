#pragma once

#include "progression/IAP_BuyButtonBase.hpp"

class IStarterPackPanel;

// The starter pack's buy button in the shop: once the rewards are in, its panel redraws,
// and input comes back when the panel has finished.
class IAP_BuyButtonStarterPackShop : public IAP_BuyButtonPack {
public:
    IAP_BuyButtonStarterPackShop(Wiring wiring, IStarterPackPanel& starterPackHandler)
        : IAP_BuyButtonPack(std::move(wiring)), _starterPackHandler(starterPackHandler) {}

protected:
    void OnAnimationCompleted() override;

private:
    IStarterPackPanel& _starterPackHandler;
};
