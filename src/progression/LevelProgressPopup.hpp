#pragma once

#include "engine/WeakRef.hpp"
#include "shell/GenericQueueablePopup.hpp"

#include <vector>

class AnimationController;
class IntVariable;
class LocalizationSystem;
class SimpleEvent;

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Label;
class RectTransform;
} // namespace engine::ui

namespace Kestrion::Tallyworks::UI {

class LevelProgressBarController;
class UI_MedalView;

// The level-up popup of the popup queue: the new level, the medal just earned (the level
// bar's own medal view, borrowed while the popup is open) and the one before. The popup
// lies over the board; its buttons come in when the level-up interstitial has closed.
// Closing it hands the bar back its state.
class LevelProgressPopup : public GenericQueueablePopup {
public:
    struct Parts {
        LocalizationSystem* localizationSystem = nullptr;
        IntVariable* currentLevelVariable = nullptr;
        // Raised by the ad rules when the level-up interstitial closes.
        SimpleEvent* onLevelUpInterstitialClosed = nullptr;
        AnimationController* animationController = nullptr;
        AnimationController* buttonsAnimationController = nullptr;
        // Where the borrowed medal goes while the popup is open.
        engine::SceneObject* currentMedalParent = nullptr;
        engine::ui::RectTransform* boardBackground = nullptr;
        engine::ui::RectTransform* levelDetailsBackground = nullptr;
        engine::ui::RectTransform* overlay = nullptr;
        engine::ui::Label* subtitle = nullptr;
        // May come later, through SetLevelProgressBarController: the bar queues this popup,
        // so it is often built after it.
        LevelProgressBarController* levelProgressBarController = nullptr;
        UI_MedalView* previousMedal = nullptr;
        // The level bar's medal view.
        UI_MedalView* currentMedal = nullptr;
        // Hidden (scaled to 0) when the popup opens; the buttons' animation brings them back.
        std::vector<engine::SceneObject*> interstitialDependentObjects;
    };

    // Throws std::invalid_argument without the level variable.
    LevelProgressPopup(UIBehaviourSettings settings, Parts parts);

    void SetLevelProgressBarController(LevelProgressBarController* bar);

    void OnOpened() override;
    void OnClosed() override;

private:
    void Show();
    void OnLevelUpInterstitialClosed();

    LocalizationSystem* _localizationSystem;
    IntVariable* _currentLevelVariable;
    SimpleEvent* _onLevelUpInterstitialClosed;
    engine::WeakRef<AnimationController> _animationController;
    engine::WeakRef<AnimationController> _buttonsAnimationController;
    engine::WeakRef<engine::SceneObject> _currentMedalParent;
    engine::WeakRef<engine::ui::RectTransform> _boardBackground;
    engine::WeakRef<engine::ui::RectTransform> _levelDetailsBackground;
    engine::WeakRef<engine::ui::RectTransform> _overlay;
    engine::WeakRef<engine::ui::Label> _subtitle;
    engine::WeakRef<LevelProgressBarController> _levelProgressBarController;
    engine::WeakRef<UI_MedalView> _previousMedal;
    engine::WeakRef<UI_MedalView> _currentMedal;
    std::vector<engine::WeakRef<engine::SceneObject>> _interstitialDependentObjects;
};

} // namespace Kestrion::Tallyworks::UI
