#pragma once

#include "shell/ui/UIBehaviour.hpp"

#include <functional>
#include <string>
#include <vector>

class AudioData;
class LocalizationSystem;

namespace engine::ui {
class Label;
}
namespace Kestrion::Tallyworks::Board {
class BoardController;
}
namespace Kestrion::Tallyworks::Board::PowerUp {
class AbstractPowerUpEffects;
}

namespace Kestrion::Tallyworks::UI {

// One power-up's look on the overlay: the picture shown while it is chosen, its sound, and
// the effects that play its blow.
struct PowerUpAnimationDetails {
    // The localization key of the power-up's currency.
    std::string _resourceName;
    engine::SceneObject* _animationRef = nullptr;
    AudioData* _audioData = nullptr;
    Board::PowerUp::AbstractPowerUpEffects* powerUpEffects = nullptr;
};

// The overlay over the board while a power-up is in use: it names the power-up being
// started, shows its picture and hands its effects to that power-up.
class UsePowerUpsPopup : public UIBehaviour {
public:
    struct Parts {
        Board::BoardController* boardController = nullptr;
        std::vector<PowerUpAnimationDetails> powerUpAnimationDetails;
        LocalizationSystem* localizationSystem = nullptr;
        engine::ui::Label* powerUpTitle = nullptr;
        std::function<void()> onOpenedEvent{};
        std::function<void()> onClosedEvent{};
    };

    UsePowerUpsPopup(UIBehaviourSettings settings, Parts parts);

    void SetBoardController(Board::BoardController* boardController) {
        _parts.boardController = boardController;
    }

    void OnOpened() override;
    void OnClosed() override;

private:
    Parts _parts;
    const PowerUpAnimationDetails* _currentAnimation = nullptr;
};

} // namespace Kestrion::Tallyworks::UI
