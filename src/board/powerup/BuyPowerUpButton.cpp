/*
 * Derives a power-up's price from the current highest value and writes it to the cost variable.
 * SubscribeMore prices once on activation and again when the value or the table changes;
 * UnsubscribeMore takes the same listeners off. The display just chooses between labels, as the
 * price itself travels through the variable.
 */
#include "board/powerup/BuyPowerUpButton.hpp"

#include "board/powerup/UsePowerUpButtonHelper.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/resources/Resource_SoftCurrency.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "progression/PowerUpPriceVariable_Configurable.hpp"

namespace Kestrion::Tallyworks::UI {

void BuyPowerUpButton::UpdatePriceTier() {
    if (_pricing.dynamicCostVariable == nullptr) {
        return;
    }
    const std::optional<PowerUpPriceList>* table =
        _pricing.priceVariable != nullptr ? &_pricing.priceVariable->Value() : nullptr;
    // The table pointer is tested before has_value, and an empty list counts as no table, so
    // TierFor gets at least one tier. The fallback of 999 still replaces an old price.
    if (_pricing.currentMaxValue == nullptr || table == nullptr || !table->has_value() ||
        (*table)->PriceList.empty()) {
        CoreLogger::Error("Missing references or price tier list is null or empty", {"BuyPowerUpButton"});
        _pricing.dynamicCostVariable->SetValue(kMissingTablePrice);
        return;
    }
    _pricing.dynamicCostVariable->SetValue(
        (*table)->TierFor(_pricing.currentMaxValue->Value().Value()).Price);
}

void BuyPowerUpButton::SubscribeMore() {
    // The variables may have changed while the button was hidden, so the price is computed right
    // away.
    UpdatePriceTier();
    if (_pricing.currentMaxValue != nullptr) {
        _pricing.currentMaxValue->Subscribe(engine::Bind<&BuyPowerUpButton::UpdatePriceTier>(this));
    }
    if (_pricing.priceVariable != nullptr) {
        _pricing.priceVariable->Subscribe(engine::Bind<&BuyPowerUpButton::UpdatePriceTier>(this));
    }
    if (_pricing.buttonHelper != nullptr) {
        _pricing.buttonHelper->SetCurrency(SoftCurrency());
    }
}

void BuyPowerUpButton::UnsubscribeMore() {
    if (_pricing.currentMaxValue != nullptr) {
        _pricing.currentMaxValue->Unsubscribe(engine::Bind<&BuyPowerUpButton::UpdatePriceTier>(this));
    }
    if (_pricing.priceVariable != nullptr) {
        _pricing.priceVariable->Unsubscribe(engine::Bind<&BuyPowerUpButton::UpdatePriceTier>(this));
    }
}

void BuyPowerUpButton::UpdateStatusDisplay() {
    // A balance of 2 shows the amount and hides the cost; 0 does the reverse.
    const bool owned = OwnedCount() > 0;
    SetShown(GetParts().amountText, owned);
    SetShown(GetParts().costText, !owned);
    SetInteractable(Status());
}

} // namespace Kestrion::Tallyworks::UI
