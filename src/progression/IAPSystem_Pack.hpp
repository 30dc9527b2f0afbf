#pragma once

#include "framework/resources/InventorySystem_Pack.hpp"
#include "platform/StoreService.hpp"

#include <string>
#include <vector>

class IAPSystem;

// A pack as the shop sells it: the store product (code, type, reference prices) and what
// buying it gives (the inventory pack). Prices and currency come from the store.
class IAPSystem_Pack {
public:
    IAPSystem_Pack() = default;
    IAPSystem_Pack(const IAPSystem_Pack&) = delete;
    IAPSystem_Pack& operator=(const IAPSystem_Pack&) = delete;
    virtual ~IAPSystem_Pack() = default;

    // The store service exists once the systems are made; until then no price is known.
    void SetIAPSystem(IAPSystem* system) { iapSystem = system; }

    const std::string& Code() const { return pack.Code(); }
    const std::string& Locale() const { return pack.Locale(); }
    bool NoAds() const { return pack.NoAds(); }
    const std::vector<ResourceReward>& Rewards() const { return pack.Rewards(); }
    const InventorySystem_Pack& Pack() const { return pack; }
    float PriceEUR() const { return _priceEUR; }
    float PriceUSD() const { return _priceUSD; }
    platform::ProductType Type() const { return _type; }
    // 0 and empty texts while the store does not know the product.
    double Cost() const;
    std::string CurrencyCode() const;
    std::string LocalizedPriceString() const;

    // False when no store service is there to start it.
    bool TryPurchase() const;

protected:
    IAPSystem* iapSystem = nullptr;
    platform::ProductType _type = platform::ProductType::Consumable;
    float _priceEUR = 0;
    float _priceUSD = 0;
    InventorySystem_Pack pack;
};
