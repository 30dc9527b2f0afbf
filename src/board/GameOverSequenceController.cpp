/*
 * Carries the player from the last move to a hammer or to the statistics. A button operation
 * typically closes the open popups and leaves the next screen to a delayed step. The delayed
 * transitions share one pending step, so a later press replaces an earlier one. Using a hammer,
 * including one awarded for an ad, leads to the power-up screen; an ad that fails or earns no
 * reward leads to the statistics, after the score has been recorded.
 */
#include "board/GameOverSequenceController.hpp"

#include "board/BoardController.hpp"
#include "engine/SceneObject.hpp"
#include "framework/resources/Resource_SoftCurrency.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/ui/UIStateBase.hpp"
#include "shell/ui/UISystem.hpp"

#include <utility>

namespace Kestrion::Tallyworks::Board {

// _references is declared before _periodBestScores and is therefore filled first; the parameter
// has been moved from by then and must not be read.
GameOverSequenceController::GameOverSequenceController(SceneReferences references)
    : _references(std::move(references)), _periodBestScores(_references.periodBestScores) {}

// The hammer offer outranks the ad: with no hammer owned but one convertible from hard currency,
// ad readiness is not even asked. The readiness function is tested first because calling an empty
// std::function throws.
void GameOverSequenceController::ShowGameOverSequence() {
    if (OwnedHammers() > 0 ||
        (_references.hammer != nullptr && _references.hammer->CanConvertFromHardCurrency())) {
        ShowOutOfMovesUseHammerState();
    } else if (_references.isRewardedAdReady && _references.isRewardedAdReady()) {
        ActivateState(_references.outOfMovesWatchAdState);
    } else {
        // Nothing was offered, so the player has not given anything up: the records wait
        // for a game over the player chose.
        ActivateState(_references.gameOverStatsState);
    }
}

void GameOverSequenceController::ShowOutOfMovesUseHammerState() {
    const bool owned = OwnedHammers() > 0;
    // The two texts exclude each other: with 2 hammers owned the amount shows, with 0 the price.
    if (_references.hammerCostText != nullptr) {
        _references.hammerCostText->SetActive(!owned);
    }
    if (_references.hammerAmountText != nullptr) {
        _references.hammerAmountText->SetActive(owned);
    }
    CloseAllPopups();
    ScheduleStep([this] { ActivateState(_references.outOfMovesUseHammerState); });
}

void GameOverSequenceController::OnUseHammerPressed() {
    CloseAllPopups();
    ScheduleStep([this] {
        // Read when the step runs, not when the button is pressed; without a board the power-up
        // screen still opens.
        if (BoardController* board = _references.boardController) {
            // Queued end-of-move popups show first; the hammer request then meets them and is
            // refused, while the power-up screen still lets the player pick one afterwards.
            board->SetGameState(GameState::ReadyForInput);
            board->OnPlayerUsePowerUp(PowerUp::PowerUpType::Hammer);
        }
        ActivateState(_references.usePowerUpState);
    });
}

void GameOverSequenceController::OnWatchAdPressed() {
    if (!_references.attemptShowRewardedAd) {
        OnAdNotLoaded();
        return;
    }
    _references.attemptShowRewardedAd(
        _references.adSource, engine::Bind<&GameOverSequenceController::OnSuccessfullyWatchedAd>(this),
        engine::Bind<&GameOverSequenceController::OnAdNotRewarded>(this),
        engine::Bind<&GameOverSequenceController::OnAdNotLoaded>(this));
}

void GameOverSequenceController::OnSuccessfullyWatchedAd() {
    if (_references.hammer != nullptr) {
        // Comes before OnUseHammerPressed so that the award precedes the board's hammer request.
        _references.hammer->Award(1, _references.adSource);
    }
    OnUseHammerPressed();
}

void GameOverSequenceController::OnAdNotRewarded() {
    // OnGoToGameOver closes no popups itself, so this path has to do it first.
    CloseAllPopups();
    OnGoToGameOver();
}

void GameOverSequenceController::OnAdNotLoaded() {
    OnAdNotRewarded();
}

void GameOverSequenceController::OnGoToAreYouSure() {
    CloseAllPopups();
    ScheduleStep([this] { ActivateState(_references.outOfMovesAreYouSureState); });
}

void GameOverSequenceController::OnAreYouSureNoPressed() {
    CloseAllPopups();
    // The offer is chosen anew when the step runs. If it is the hammer again,
    // ShowOutOfMovesUseHammerState schedules a second wait, so that screen appears after 0.33 +
    // 0.33 = 0.66.
    ScheduleStep([this] { ShowGameOverSequence(); });
}

void GameOverSequenceController::OnGoToGameOver() {
    // Recorded at once rather than inside the step, so a step replaced during the delay does not
    // lose the score.
    UpdateGameOverStats();
    ScheduleStep([this] { ActivateState(_references.gameOverStatsState); });
}

void GameOverSequenceController::UpdateGameOverStats() {
    const platform::BigInteger score = _references.currentScore != nullptr
                                           ? _references.currentScore->Value().Value()
                                           : platform::BigInteger(0);
    _periodBestScores.Record(score);
}

void GameOverSequenceController::ResetProgress() {
    if (_references.boardController != nullptr) {
        _references.boardController->ResetProgress();
    }
}

int GameOverSequenceController::OwnedHammers() const {
    return _references.hammer != nullptr ? _references.hammer->Balance() : 0;
}

void GameOverSequenceController::CloseAllPopups() const {
    if (_references.uiSystem != nullptr) {
        _references.uiSystem->OnBackAll();
    }
}

void GameOverSequenceController::ActivateState(::UIStateBase* state) {
    if (state != nullptr) {
        state->Activate();
    }
}

void GameOverSequenceController::ScheduleStep(std::function<void()> step) {
    _pendingStep.Cancel();
    _pendingStep = Invoke(std::move(step), kScreenChangeDelay);
}

} // namespace Kestrion::Tallyworks::Board
