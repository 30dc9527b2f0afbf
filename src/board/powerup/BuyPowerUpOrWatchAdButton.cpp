/*
 * Routes a press to using the power-up or to a rewarded video, with the labels following the owned
 * count and whether it can be bought. A reward first awards one unit, then takes the same path as
 * a normal use. A video that cannot be shown, or ends without a reward, leads to a popup.
 */
#include "board/powerup/BuyPowerUpOrWatchAdButton.hpp"

#include "board/BoardController.hpp"
#include "board/GameState.hpp"
#include "engine/Callback.hpp"
#include "framework/resources/Resource_SoftCurrency.hpp"
#include "framework/variables/TypedVariables.hpp"

namespace Kestrion::Tallyworks::UI {

bool BuyPowerUpOrWatchAdButton::CanBuy() const {
    return SoftCurrency() != nullptr && SoftCurrency()->CanConvertFromHardCurrency();
}

// Exactly one of the three is meant to show: 2 owned gives the amount, 0 owned but convertible
// gives the cost, 0 owned and not convertible gives the video icon.
void BuyPowerUpOrWatchAdButton::UpdateStatusDisplay() {
    const int owned = OwnedCount();
    SetShown(GetParts().amountText, owned > 0);
    SetShown(GetParts().costText, owned <= 0 && CanBuy());
    SetShown(_wiring.watchAdIcon, owned <= 0 && !CanBuy());
    SetInteractable(Status());
}

void BuyPowerUpOrWatchAdButton::OnClick() {
    // A press counts in ReadyForInput and outside the tutorial; without a state variable it is
    // dropped.
    if ((_wiring.tutorialInProgress != nullptr && _wiring.tutorialInProgress->Value()) ||
        _wiring.gameStateVariable == nullptr ||
        _wiring.gameStateVariable->Value() != static_cast<int>(Board::GameState::ReadyForInput)) {
        return;
    }
    const int owned = OwnedCount();
    // Nothing is paid on the press itself; the hammer, for one, consumes its currency in Continue.
    if (owned >= 1 || (owned == 0 && CanBuy())) {
        UsePowerUp();
        return;
    }
    if (!_wiring.ads.isReady || !_wiring.ads.isReady() || !_wiring.ads.attemptShow) {
        OpenNoAdAvailable();
        return;
    }
    _wiring.ads.attemptShow(
        kAdPlacement, engine::Bind<&BuyPowerUpOrWatchAdButton::OnRewarded>(this),
        [this] { OpenPopup("not_rewarded_title", "not_rewarded_details"); },
        engine::Bind<&BuyPowerUpOrWatchAdButton::OpenNoAdAvailable>(this));
}

void BuyPowerUpOrWatchAdButton::OnRewarded() {
    if (SoftCurrency() != nullptr) {
        // The award precedes the use, so the power-up started next has a unit to consume.
        SoftCurrency()->Award(1, kAdPlacement);
    }
    UsePowerUp();
}

void BuyPowerUpOrWatchAdButton::UsePowerUp() {
    if (_wiring.boardController != nullptr) {
        _wiring.boardController->OnPlayerUsePowerUp(_wiring.powerUpType);
    }
    if (_wiring.onUsePowerUpEvent) {
        _wiring.onUsePowerUpEvent();
    }
}

void BuyPowerUpOrWatchAdButton::OpenNoAdAvailable() {
    OpenPopup("no_ad_available_title", "no_ad_available_details");
}

void BuyPowerUpOrWatchAdButton::OpenPopup(std::string titleKey, std::string textKey) const {
    if (_wiring.genericPopupEvent) {
        _wiring.genericPopupEvent(std::move(titleKey), std::move(textKey));
    }
}

} // namespace Kestrion::Tallyworks::UI
