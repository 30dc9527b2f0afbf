#pragma once

#include "board/powerup/PowerUpButtonBase.hpp"

class IntVariable;
class Obscured_IntVariable;
class PowerUpPriceVariable_Configurable;

namespace Kestrion::Tallyworks::UI {

class UsePowerUpButtonHelper;

// A power-up button that keeps the power-up's price in step with the highest block from a
// table of tiers, and shows the owned count or that price. Its press goes to its helper.
class BuyPowerUpButton : public PowerUpButtonBase {
public:
    // What a power-up costs without a usable table: too much to buy by accident.
    static constexpr int kMissingTablePrice = 999;

    struct Pricing {
        PowerUpPriceVariable_Configurable* priceVariable = nullptr;
        UsePowerUpButtonHelper* buttonHelper = nullptr;
        // Receives the price; the power-up's currency converts diamonds at it.
        IntVariable* dynamicCostVariable = nullptr;
        Obscured_IntVariable* currentMaxValue = nullptr;
    };

    BuyPowerUpButton(Parts parts, Pricing pricing) : PowerUpButtonBase(parts), _pricing(pricing) {}

    void UpdatePriceTier();

protected:
    void UpdateStatusDisplay() override;
    void SubscribeMore() override;
    void UnsubscribeMore() override;

private:
    Pricing _pricing;
};

} // namespace Kestrion::Tallyworks::UI
