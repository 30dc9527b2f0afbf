#pragma once

#include "board/powerup/PowerUpButtonBase.hpp"
#include "board/powerup/PowerUpType.hpp"
#include "progression/RewardedAds.hpp"

#include <functional>
#include <string>
#include <string_view>

class BoolVariable;
class IntVariable;

namespace Kestrion::Tallyworks::Board {
class BoardController;
}

namespace Kestrion::Tallyworks::UI {

// A power-up button that, when the power-up can be neither paid nor bought, offers a
// rewarded video for one: it shows the owned count, the price or the video's icon.
class BuyPowerUpOrWatchAdButton : public PowerUpButtonBase {
public:
    static constexpr std::string_view kAdPlacement = "watch_ad_for_power_up";

    // The rewarded videos: whether one is ready, and one shown with exactly one outcome.
    using RewardedAds = ::Kestrion::Tallyworks::UI::RewardedAds;

    struct Wiring {
        RewardedAds ads{};
        Board::PowerUp::PowerUpType powerUpType = Board::PowerUp::PowerUpType::None;
        Board::BoardController* boardController = nullptr;
        IntVariable* gameStateVariable = nullptr;
        BoolVariable* tutorialInProgress = nullptr;
        engine::SceneObject* watchAdIcon = nullptr;
        // A generic popup of a title key and a text key.
        std::function<void(std::string titleKey, std::string textKey)> genericPopupEvent{};
        std::function<void()> onUsePowerUpEvent{};
    };

    BuyPowerUpOrWatchAdButton(Parts parts, Wiring wiring)
        : PowerUpButtonBase(parts), _wiring(std::move(wiring)) {}

    // The screen's widgets are made before the board they start power-ups on.
    void SetBoardController(Board::BoardController* boardController) {
        _wiring.boardController = boardController;
    }

    void OnClick();
    void UsePowerUp();
    void OpenNoAdAvailable();

protected:
    void UpdateStatusDisplay() override;

private:
    bool CanBuy() const;
    void OnRewarded();
    void OpenPopup(std::string titleKey, std::string textKey) const;

    Wiring _wiring;
};

} // namespace Kestrion::Tallyworks::UI
