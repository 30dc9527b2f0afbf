#pragma once

#include "engine/Component.hpp"
#include "engine/tween/Tween.hpp"

class AnimationController;
class AudioData;
class IntVariable;
class LocalizationSystem;
class Resource_HardCurrency;
class Vector3ActionActionFloatEvent;

namespace engine::fx {
class ParticleEmitter;
}
namespace engine::ui {
class CanvasGroup;
class Label;
class RectTransform;
} // namespace engine::ui

namespace Kestrion::Tallyworks::Board {

class BoardController;
class HighComboRewardVariable;

// The high-combo celebration on the game screen: a full-screen overlay with a random
// cheer for the chain length and, from the combo table, a random diamond reward that flies
// into the balance. Its scene wiring (the animation or a tap) calls AwardDiamonds and Hide.
class GratificationAnimationController : public engine::Component {
public:
    static constexpr float kFadeDuration = 0.15f;
    static constexpr float kHighComboSoundDelay = 0.1f;
    static constexpr const char* kRewardSource = "high_combo";

    struct SceneReferences {
        LocalizationSystem* localizationSystem = nullptr;
        Resource_HardCurrency* currency = nullptr;
        const HighComboRewardVariable* highComboRewardVariable = nullptr;
        // Read by the fly-in: how many diamonds it carries.
        IntVariable* animationDiamondsToAward = nullptr;
        // On the overlay's root: the overlay is its object.
        engine::ui::CanvasGroup* canvasGroup = nullptr;
        AnimationController* animationController = nullptr;
        // Scaled up from 0 by the animation.
        engine::ui::RectTransform* container = nullptr;
        engine::ui::RectTransform* diamondsSpawnPosition = nullptr;
        engine::ui::Label* text = nullptr;
        engine::fx::ParticleEmitter* particleSystem = nullptr;
        ::AudioData* highComboSFX = nullptr;
        ::Vector3ActionActionFloatEvent* onPlayDiamondsAnimationEvent = nullptr;
    };

    explicit GratificationAnimationController(SceneReferences references) : _references(references) {}

    // The board and its celebration refer to each other: the celebration is made first and
    // joined to the board once that exists.
    void SetBoardController(BoardController* boardController) { _boardController = boardController; }

    void Show();
    void AwardDiamonds();
    void Hide();

    int MergeCount() const { return _mergeCount; }
    void SetMergeCount(int mergeCount) { _mergeCount = mergeCount; }
    // True from a high combo until Hide has faded the overlay out.
    bool IsActive() const { return _isActive; }
    void SetIsActive(bool isActive) { _isActive = isActive; }
    // The diamonds the shown celebration gives; 0 once they are on their way.
    int RewardedAmount() const { return _rewardedAmount; }

protected:
    void OnDestroy() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    void SetOverlayActive(bool active) const;
    void SetParticlesActive(bool active) const;

    SceneReferences _references;
    BoardController* _boardController = nullptr;
    engine::tween::Tween _sequence;
    int _rewardedAmount = 0;
    int _mergeCount = 0;
    bool _isActive = false;
};

} // namespace Kestrion::Tallyworks::Board
