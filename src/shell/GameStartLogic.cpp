#include "shell/GameStartLogic.hpp"

#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "framework/conditions/Condition.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/ui/UIStateBase.hpp"
#include "shell/ui/UISystem.hpp"

#include <locale>
#include <utility>

GameStartLogic::GameStartLogic(GameStartLogicSettings settings) : _settings(std::move(settings)) {}

void GameStartLogic::Start() {
    // Numbers in saved and remote text are read and written the same way on every device.
    std::locale::global(std::locale::classic());
    GetEngine().SetTargetFrameRate(kTargetFrameRate);
    // The engine's pointer input tracks a single touch, so multi-touch is already off.
    if (_settings.mainScreenLoaded != nullptr) {
        _settings.mainScreenLoaded->Invoke();
    }
    StartRoutine(StartGame());
}

engine::Routine GameStartLogic::StartGame() {
    if (_settings.allSystemsInitialized) {
        co_await engine::WaitUntil{_settings.allSystemsInitialized};
    }
    const bool tutorialOwed =
        _settings.needsToShowTutorial != nullptr && _settings.needsToShowTutorial->Value();
    const bool skipToTutorial =
        _settings.firstGameSkipToTutorial != nullptr && _settings.firstGameSkipToTutorial->Value();
    if (tutorialOwed && skipToTutorial) {
        if (_settings.gameState != nullptr) {
            _settings.gameState->Activate();
        }
        if (_settings.startNewGame) {
            _settings.startNewGame();
        }
        co_await engine::WaitForSeconds{kFollowUpDelay};
        CheckAndReportActiveDays();
        co_return;
    }
    if (_settings.mainMenuState != nullptr) {
        _settings.mainMenuState->Activate();
    }
    co_await engine::WaitForSeconds{kFollowUpDelay};
    CheckDailyReward();
    CheckAndReportActiveDays();
    UpdateButtons();
}

void GameStartLogic::CheckDailyReward() {
    if (_settings.lastRewardTimeVariable == nullptr) {
        return;
    }
    const platform::DateTime now = _settings.localNow ? _settings.localNow() : platform::DateTime::Now();
    // The time since the next reward became due.
    const double elapsed = (now - _settings.lastRewardTimeVariable->Value()).TotalSeconds();
    if (elapsed > kSecondsPerDay && _settings.lastDailyBonusStreak != nullptr) {
        _settings.lastDailyBonusStreak->SetValue(0);
    }
    const bool notFirstGame =
        _settings.isNotFirstGameCondition != nullptr && _settings.isNotFirstGameCondition->IsValid();
    // Asked again while its popup shows (the home screen's check and the start-up's meet on
    // the first menu), it leaves it open once rather than stacking it twice.
    UIStateBase* daily = _settings.dailyRewardState;
    const bool shown =
        daily != nullptr && daily->System() != nullptr && daily->System()->CurrentState() == daily;
    if (elapsed > 0 && notFirstGame && daily != nullptr && !shown) {
        daily->Activate();
    }
}

void GameStartLogic::UpdateButtons() {
    if (_settings.continueButton != nullptr) {
        _settings.continueButton->SetActive(_settings.gameInProgressVariable != nullptr &&
                                            _settings.gameInProgressVariable->Value());
    }
}

void GameStartLogic::CheckAndReportActiveDays() {
    if (_settings.checkAndReportActiveDays) {
        _settings.checkAndReportActiveDays();
    }
}
