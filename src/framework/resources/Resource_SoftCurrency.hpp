#pragma once

#include "framework/resources/Resource_Currency.hpp"
#include "framework/resources/Resource_HardCurrency.hpp"

#include <string_view>

// A count such as the owned number of one power-up, which can also be bought with
// diamonds at a configured price per unit.
class Resource_SoftCurrency : public Resource_Currency {
public:
    using Resource_Currency::Resource_Currency;

    Resource_HardCurrency* HardCurrency() const { return _hardCurrency; }
    void SetHardCurrency(Resource_HardCurrency* hardCurrency) { _hardCurrency = hardCurrency; }
    void SetCost(IntVariable* cost) { _cost = cost; }

    // Enough diamonds for one unit. A price that is not positive (an unreadable remote
    // value reads as 0) never sells: units are not given away.
    bool CanConvertFromHardCurrency() const;
    // Spends cost × amount diamonds, then awards the units, both with `source`. False, with
    // nothing spent, for a non-positive amount, a missing price or currency, or too few diamonds.
    bool TryConvertFromHardCurrency(int amount, std::string_view source);

private:
    int Cost() const;

    Resource_HardCurrency* _hardCurrency = nullptr;
    IntVariable* _cost = nullptr;
};
