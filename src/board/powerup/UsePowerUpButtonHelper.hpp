#pragma once

#include "board/powerup/PowerUpType.hpp"
#include "engine/Component.hpp"

#include <functional>

class BoolVariable;
class IntVariable;
class Resource_SoftCurrency;

namespace Kestrion::Tallyworks::Board {
class BoardController;
}

namespace Kestrion::Tallyworks::UI {

// The press of a power-up button: ignored during the tutorial and unless the board waits
// for input; a power-up that can be neither paid from the owned count nor bought sends the
// player to the shop, any other starts.
class UsePowerUpButtonHelper : public engine::Component {
public:
    struct References {
        Board::BoardController* boardController = nullptr;
        IntVariable* gameStateVariable = nullptr;
        BoolVariable* tutorialInProgress = nullptr;
        Board::PowerUp::PowerUpType powerUpType = Board::PowerUp::PowerUpType::None;
        std::function<void()> onUsePowerUpEvent{};
        std::function<void()> onRedirectToShopEvent{};
    };

    explicit UsePowerUpButtonHelper(References references) : _references(std::move(references)) {}

    void OnClick();
    void OpenShop();
    void UsePowerUp();
    void SetCurrency(Resource_SoftCurrency* softCurrency) { _softCurrency = softCurrency; }
    // The screen's widgets are made before the board they start power-ups on.
    void SetBoardController(Board::BoardController* boardController) {
        _references.boardController = boardController;
    }

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    References _references;
    Resource_SoftCurrency* _softCurrency = nullptr;
};

} // namespace Kestrion::Tallyworks::UI
