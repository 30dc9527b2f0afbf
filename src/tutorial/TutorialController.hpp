#pragma once

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Scheduler.hpp"
#include "engine/tween/Sequence.hpp"
#include "tutorial/TutorialSettings.hpp"

#include <optional>
#include <vector>

class BoolVariable;
class LocalizationSystem;
class UIStatePopup;
class UISystem;

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class Graphic;
class Image;
class Label;
class RectTransform;
} // namespace engine::ui
namespace Kestrion::Tallyworks::Analytics {
class AnalyticsBridge;
}

namespace Kestrion::Tallyworks::Tutorial {

class TutorialBoard;

// Plays a new player's scripted first game: each step lays out a small board, darkens all
// but its blocks, shows its texts and, when asked, loops a pointing hand along the blocks,
// then waits for exactly that chain or for a time. The real first game follows the last
// step. Without references (the board's tests make one so) it never runs a script.
class TutorialController : public engine::Component {
public:
    struct References {
        UISystem* uiSystem = nullptr;
        LocalizationSystem* localizationSystem = nullptr;
        TutorialSettings_Configurable* tutorial = nullptr;
        // The tutorial is still owed; true for a new player.
        BoolVariable* needsToShowTutorial = nullptr;
        BoolVariable* tutorialInProgress = nullptr;
        UIStatePopup* tutorialState = nullptr;
        engine::SceneObject* maskContainer = nullptr;
        // The cut-out that leaves the step's blocks lit.
        engine::ui::RectTransform* maskTransform = nullptr;
        engine::ui::CanvasGroup* maskContainerCanvasGroup = nullptr;
        // The darkening over the whole screen, shown while the background is not masked,
        // and the darkening around the cut-out, shown while it is.
        engine::ui::Image* backgroundImage = nullptr;
        engine::SceneObject* maskedBackground = nullptr;
        TutorialBoard* boardController = nullptr;
        // The game screen's elements a tutorial switches off.
        engine::SceneObject* inGameBottomButtonsContainer = nullptr;
        engine::ui::Button* pauseButton = nullptr;
        std::vector<engine::ui::Button*> inGameButtons;
        engine::ui::Label* titleText = nullptr;
        engine::ui::Label* subTitleText = nullptr;
        // Given a fade group each when they have none.
        engine::ui::CanvasGroup* titleCanvasGroup = nullptr;
        engine::ui::CanvasGroup* subTitleCanvasGroup = nullptr;
        // The hand and everything else of a step lie in the space of the hand container's
        // parent.
        engine::ui::RectTransform* handContainer = nullptr;
        engine::ui::Graphic* handImage = nullptr;
        Analytics::AnalyticsBridge* analyticsBridge = nullptr;
    };

    static constexpr float SubtitleBlockOffset = 30;
    static constexpr float kMaskStartScale = 15;
    static constexpr float kFadeDuration = 0.2f;
    static constexpr float kMaskScaleStart = 0.25f;
    static constexpr float kMaskScaleDuration = 0.75f;
    static constexpr float kHandQueueTime = 1.0f;
    static constexpr float kHandFadeDuration = 0.2f;
    static constexpr float kHandHideDuration = 0.1f;
    static constexpr float kHandOffTime = 0.15f;
    static constexpr float kHandSecondsPerPoint = 0.5f;
    static constexpr float kNextStepDelay = 0.05f;

    TutorialController() = default;
    explicit TutorialController(References references);

    // Every new game starts here: a tutorial still owed starts, once.
    virtual void Init();
    virtual bool TutorialInProgress() const;
    // The number of blocks the current step asks for; 0 while no step asks.
    virtual int RequiredMergeBlocks() const;
    // A released chain of the wrong length during the tutorial.
    virtual void OnInvalidMergeMade();

    // The board is built after the tutorial it is wired to.
    void SetBoardController(TutorialBoard* board) { _references.boardController = board; }
    int CurrentTutorialStepIndex() const { return _currentTutorialStepIndex; }
    // The hand's path for the current step, in the hand container's parent's space.
    const std::vector<engine::Vector3>& AnimatedHandPoints() const { return _animatedHandPoints; }

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    void Prepare();
    void SetInGameElements(bool on);
    void ShowTutorial();
    void NextStep();
    void SetupBoardForStep(const TutorialStep& step);
    void SetMask(engine::Vector2 bottomLeft, engine::Vector2 topRight);
    void ShowStep();
    void HideStepAndContinue();
    void OnStepMerge(int stepIndex);
    void QueueHand(float delay);
    void StartHand();
    void HideHand();
    void SetBackgroundMasked(bool masked);
    void SetTexts(const std::string& titleKey, const std::string& subTitleKey);
    void Complete();
    const TutorialSettings* Script() const;

    References _references;
    std::vector<engine::Vector3> _animatedHandPoints;
    engine::tween::Sequence _sequence;
    engine::tween::Sequence _animatedHandSequence;
    int _currentTutorialStepIndex = -1;
    float _topBlockYPosition = 0;
    engine::DelayedCall _handStart;
    std::optional<TutorialStep> _tutorialStep;
    engine::ui::RectTransform* _subTitleRectTransform = nullptr;
    // The script being played: a remote fetch in the middle must not change its steps.
    std::optional<TutorialSettings> _script;
};

} // namespace Kestrion::Tallyworks::Tutorial
