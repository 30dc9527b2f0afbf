/*
 * Forwards a pack's price queries and purchase to the store system under the pack's code, with 0,
 * empty texts or false while no system is set.
 */
#include "progression/IAPSystem_Pack.hpp"

#include "progression/IAPSystem.hpp"

double IAPSystem_Pack::Cost() const {
    return iapSystem != nullptr ? iapSystem->GetCost(Code()) : 0.0;
}

std::string IAPSystem_Pack::CurrencyCode() const {
    return iapSystem != nullptr ? iapSystem->GetCurrencyCode(Code()) : std::string();
}

std::string IAPSystem_Pack::LocalizedPriceString() const {
    return iapSystem != nullptr ? iapSystem->GetLocalizedPriceString(Code()) : std::string();
}

bool IAPSystem_Pack::TryPurchase() const {
    if (iapSystem == nullptr) {
        return false;
    }
    iapSystem->PurchaseItem(Code());
    // True means only that the request was handed over; the outcome comes later through the
    // purchase events.
    return true;
}
