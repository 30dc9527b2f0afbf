/*
 * Pays out store packs while subscribed to the purchase event. _listening records whether a
 * subscription exists, and every path that adds or removes one updates it, so the event is neither
 * joined twice nor left twice.
 */
#include "framework/resources/Resource_HardCurrency.hpp"

#include <algorithm>

Resource_HardCurrency::~Resource_HardCurrency() {
    Resource_HardCurrency::OnDisable();
}

void Resource_HardCurrency::SetPurchaseSucceededEvent(StringEvent* purchaseSucceeded) {
    // Remembered so that a currency that was not listening stays that way. After a null event, a
    // later one is joined only at the next OnEnable.
    const bool listening = _listening;
    if (_listening) {
        _purchaseSucceededEvent->Unsubscribe(engine::Bind<&Resource_HardCurrency::OnPurchaseSucceeded>(this));
        _listening = false;
    }
    _purchaseSucceededEvent = purchaseSucceeded;
    if (listening && _isPackProcessor && _purchaseSucceededEvent != nullptr) {
        _purchaseSucceededEvent->Subscribe(engine::Bind<&Resource_HardCurrency::OnPurchaseSucceeded>(this));
        _listening = true;
    }
}

void Resource_HardCurrency::OnEnable() {
    Resource_Currency::OnEnable();
    // The processor flag is read here, so set it before enabling; setting it alone does not
    // subscribe.
    if (!_listening && _isPackProcessor && _purchaseSucceededEvent != nullptr) {
        _purchaseSucceededEvent->Subscribe(engine::Bind<&Resource_HardCurrency::OnPurchaseSucceeded>(this));
        _listening = true;
    }
}

void Resource_HardCurrency::OnDisable() {
    if (_listening) {
        _purchaseSucceededEvent->Unsubscribe(engine::Bind<&Resource_HardCurrency::OnPurchaseSucceeded>(this));
        _listening = false;
    }
    Resource_Currency::OnDisable();
}

void Resource_HardCurrency::OnPurchaseSucceeded(std::string code) {
    const auto pack = std::ranges::find_if(_productPacks, [&code](const InventorySystem_Pack* candidate) {
        return candidate != nullptr && candidate->Code() == code;
    });
    // An unknown code pays nothing, and of several packs with the same code the first one is used.
    if (pack == _productPacks.end()) {
        return;
    }
    for (const ResourceReward& reward : (*pack)->Rewards()) {
        if (reward.resource != nullptr) {
            // The result is ignored, so a refused reward does not hold back the ones after it.
            reward.resource->Award(reward.amount, "purchase");
        }
    }
    if ((*pack)->NoAds() && _noAdsBought != nullptr) {
        _noAdsBought->SetValue(true);
    }
}
