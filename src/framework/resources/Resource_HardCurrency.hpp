#pragma once

#include "framework/resources/InventorySystem_Pack.hpp"
#include "framework/resources/Resource_Currency.hpp"

#include <string>
#include <vector>

// The diamonds. The one hard currency marked as pack processor also pays out store packs:
// on a successful purchase it awards every reward of the pack with that product code, in
// order, with source "purchase", then sets the no-ads flag when the pack carries it.
class Resource_HardCurrency : public Resource_Currency {
public:
    using Resource_Currency::Resource_Currency;
    ~Resource_HardCurrency() override;

    bool IsHardCurrency() const override { return true; }

    // Moves a running subscription to the new event; none stops it (for an event that goes
    // before the currency).
    void SetPurchaseSucceededEvent(StringEvent* purchaseSucceeded);
    void SetProductPacks(std::vector<const InventorySystem_Pack*> packs) { _productPacks = std::move(packs); }
    void SetNoAdsBought(BoolVariable* noAdsBought) { _noAdsBought = noAdsBought; }
    void SetIsPackProcessor(bool isPackProcessor) { _isPackProcessor = isPackProcessor; }

    void OnEnable() override;
    void OnDisable() override;

    void OnPurchaseSucceeded(std::string code);

private:
    StringEvent* _purchaseSucceededEvent = nullptr;
    std::vector<const InventorySystem_Pack*> _productPacks;
    BoolVariable* _noAdsBought = nullptr;
    bool _isPackProcessor = false;
    bool _listening = false;
};
