#pragma once

#include "board/data/PeriodBestScores.hpp"
#include "engine/Callback.hpp"
#include "engine/Component.hpp"
#include "engine/Scheduler.hpp"

#include <functional>
#include <string>
#include <string_view>

class Obscured_BigIntegerVariable;
class Resource_SoftCurrency;
class UIStateBase;
class UISystem;

namespace engine {
class SceneObject;
}

namespace Kestrion::Tallyworks::Board {

class BoardController;

// What the board shows once it has run out of moves: a hammer to use (owned or bought
// with diamonds), else a hammer for a rewarded ad, else the game-over statistics. Declining
// an offer asks whether the player is sure; giving up records the period best scores before
// the statistics show. The screens are UI states whose buttons call the public operations.
class GameOverSequenceController : public engine::Component {
public:
    // Shows the rewarded ad of `placement` and runs exactly one of the three outcomes.
    using AttemptShowRewardedAd =
        std::function<void(std::string_view placement, engine::Callback<void()> onRewarded,
                           engine::Callback<void()> onNotRewarded, engine::Callback<void()> onNotLoaded)>;

    // Wired in the scene; a missing collaborator is skipped, a missing ad service is never ready.
    struct SceneReferences {
        BoardController* boardController = nullptr;
        ::UISystem* uiSystem = nullptr;
        std::function<bool()> isRewardedAdReady{};
        AttemptShowRewardedAd attemptShowRewardedAd{};
        ::UIStateBase* outOfMovesWatchAdState = nullptr;
        ::UIStateBase* outOfMovesUseHammerState = nullptr;
        ::UIStateBase* outOfMovesAreYouSureState = nullptr;
        ::UIStateBase* gameOverStatsState = nullptr;
        ::UIStateBase* usePowerUpState = nullptr;
        // The rewarded placement, also the source of the hammer the ad awards.
        std::string adSource{};
        ::Resource_SoftCurrency* hammer = nullptr;
        // The use-hammer screen's diamond price and owned amount.
        engine::SceneObject* hammerCostText = nullptr;
        engine::SceneObject* hammerAmountText = nullptr;
        ::Obscured_BigIntegerVariable* currentScore = nullptr;
        Data::PeriodBestScores::Records periodBestScores{};
    };

    // Every screen change of the sequence waits this long for the closing popups.
    static constexpr double kScreenChangeDelay = 0.33;

    GameOverSequenceController() = default;
    explicit GameOverSequenceController(SceneReferences references);

    // The board and its sequence are wired to each other; the scene makes the sequence first.
    void SetBoardController(BoardController* boardController) {
        _references.boardController = boardController;
    }
    BoardController* GetBoardController() const { return _references.boardController; }

    // Chooses the first screen from the current balances and ad readiness.
    virtual void ShowGameOverSequence();
    void OnUseHammerPressed();
    void OnWatchAdPressed();
    void OnGoToAreYouSure();
    void OnAreYouSureNoPressed();
    // Records the period best scores, then shows the statistics.
    void OnGoToGameOver();
    void UpdateGameOverStats();
    void ResetProgress();

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    void ShowOutOfMovesUseHammerState();
    void OnSuccessfullyWatchedAd();
    void OnAdNotRewarded();
    void OnAdNotLoaded();

    int OwnedHammers() const;
    void CloseAllPopups() const;
    static void ActivateState(::UIStateBase* state);
    // Only the latest step of the sequence may run: a second button pressed while the
    // popups close replaces the step of the first instead of running after it.
    void ScheduleStep(std::function<void()> step);

    SceneReferences _references;
    Data::PeriodBestScores _periodBestScores;
    engine::DelayedCall _pendingStep;
};

} // namespace Kestrion::Tallyworks::Board
