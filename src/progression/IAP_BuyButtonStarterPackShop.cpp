/*
 * Passes the base's completion step to the panel as its callback; the weak reference skips it if
 * the button is gone by then.
 */
#include "progression/IAP_BuyButtonStarterPackShop.hpp"

#include "engine/WeakRef.hpp"
#include "progression/IStarterPackPanel.hpp"

void IAP_BuyButtonStarterPackShop::OnAnimationCompleted() {
    engine::WeakRef<IAP_BuyButtonStarterPackShop> self(this);
    _starterPackHandler.UpdatePanel(true, [self] {
        if (IAP_BuyButtonStarterPackShop* button = self.Get()) {
            button->IAP_BuyButtonPack::OnAnimationCompleted();
        }
    });
}
