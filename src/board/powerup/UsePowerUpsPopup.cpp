/*
 * Opening reads the key of the power-up being started from the board controller and uses it twice:
 * with a prefix for the title, and unchanged to find the matching animation entry. That entry is
 * kept in _currentAnimation, so closing can hide the same picture. Its effects are attached to the
 * controller's selected power-up, which therefore has to be selected before this popup opens.
 */
#include "board/powerup/UsePowerUpsPopup.hpp"

#include "board/BoardController.hpp"
#include "board/powerup/AbstractPowerUp.hpp"
#include "board/powerup/AbstractPowerUpEffects.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Label.hpp"
#include "framework/audio/AudioData.hpp"
#include "framework/localization/LocalizationSystem.hpp"
#include "framework/logging/LogChannel.hpp"
#include "shell/ui/UISystem.hpp"

#include <utility>

namespace Kestrion::Tallyworks::UI {

UsePowerUpsPopup::UsePowerUpsPopup(UIBehaviourSettings settings, Parts parts)
    : UIBehaviour(std::move(settings)), _parts(std::move(parts)) {}

void UsePowerUpsPopup::OnOpened() {
    UIBehaviour::OnOpened();
    // The power-up controller names the power-up it starts; the overlay has nothing to
    // show for a request that named none.
    const std::string key =
        _parts.boardController != nullptr
            ? _parts.boardController->PowerUpsController().SelectedPowerUpLocalizationKey()
            : std::string();
    // A missing board controller ends here too, because it yields an empty key. The opened event
    // is not raised on this path.
    if (key.empty()) {
        UILogger::Error(
            "UsePowerUpsPopup opened with invalid soft currency! Will close the screen and cleanup the "
            "popups stack.");
        if (GetUISystem() != nullptr) {
            GetUISystem()->OnBackAll();
        }
        return;
    }
    if (_parts.onOpenedEvent) {
        _parts.onOpenedEvent();
    }
    if (_parts.powerUpTitle != nullptr) {
        // A key of "hammer" is looked up as "title_hammer"; without a localization system that raw
        // key becomes the title.
        const std::string titleKey = "title_" + key;
        _parts.powerUpTitle->SetText(
            _parts.localizationSystem != nullptr ? _parts.localizationSystem->Localize(titleKey) : titleKey);
    }
    // The loop runs to the end even after a match, so pictures left active by an earlier opening
    // are hidden as well. If two entries share the key, the first one wins. The stored pointer
    // refers into the details vector, which this class leaves unchanged after construction.
    _currentAnimation = nullptr;
    for (const PowerUpAnimationDetails& details : _parts.powerUpAnimationDetails) {
        if (details._animationRef != nullptr) {
            details._animationRef->SetActive(false);
        }
        if (_currentAnimation == nullptr && details._resourceName == key) {
            _currentAnimation = &details;
        }
    }
    if (_currentAnimation == nullptr) {
        return;
    }
    if (_currentAnimation->_animationRef != nullptr) {
        _currentAnimation->_animationRef->SetActive(true);
    }
    if (_currentAnimation->_audioData != nullptr) {
        _currentAnimation->_audioData->Play();
    }
    if (_parts.boardController == nullptr || _currentAnimation->powerUpEffects == nullptr) {
        return;
    }
    _currentAnimation->powerUpEffects->Owner().SetActive(false);
    if (Board::PowerUp::AbstractPowerUp* selected =
            _parts.boardController->PowerUpsController().SelectedPowerUp()) {
        selected->powerUpEffects = _currentAnimation->powerUpEffects;
    }
}

void UsePowerUpsPopup::OnClosed() {
    UIBehaviour::OnClosed();
    if (_parts.onClosedEvent) {
        _parts.onClosedEvent();
    }
    // Nothing needs hiding when no entry matched the key or the matching entry has no picture.
    if (_currentAnimation != nullptr && _currentAnimation->_animationRef != nullptr) {
        _currentAnimation->_animationRef->SetActive(false);
    }
}

} // namespace Kestrion::Tallyworks::UI
