/*
 * OnClick filters the press and passes it to either OpenShop or UsePowerUp; calling those two
 * directly skips its checks.
 */
#include "board/powerup/UsePowerUpButtonHelper.hpp"

#include "board/BoardController.hpp"
#include "board/GameState.hpp"
#include "framework/resources/Resource_SoftCurrency.hpp"
#include "framework/variables/TypedVariables.hpp"

namespace Kestrion::Tallyworks::UI {

void UsePowerUpButtonHelper::OnClick() {
    // A missing game-state variable counts as not ready, while a missing tutorial variable counts
    // as no tutorial.
    if ((_references.tutorialInProgress != nullptr && _references.tutorialInProgress->Value()) ||
        _references.gameStateVariable == nullptr ||
        _references.gameStateVariable->Value() != static_cast<int>(Board::GameState::ReadyForInput)) {
        return;
    }
    // Without a currency set, or with a balance of 0 that hard currency can cover, the press still
    // goes on to UsePowerUp.
    if (_softCurrency != nullptr && _softCurrency->Balance() == 0 &&
        !_softCurrency->CanConvertFromHardCurrency()) {
        OpenShop();
        return;
    }
    UsePowerUp();
}

void UsePowerUpButtonHelper::OpenShop() {
    if (_references.onRedirectToShopEvent) {
        _references.onRedirectToShopEvent();
    }
}

void UsePowerUpButtonHelper::UsePowerUp() {
    if (_references.boardController != nullptr) {
        _references.boardController->OnPlayerUsePowerUp(_references.powerUpType);
    }
    if (_references.onUsePowerUpEvent) {
        _references.onUsePowerUpEvent();
    }
}

} // namespace Kestrion::Tallyworks::UI
