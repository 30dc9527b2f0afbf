/*
 * Runs a block-merging game from its start to game over, passing work to helper controllers that
 * share one references keeper. Start wires those helpers and must have run before a game begins. A
 * new or continued game resets the board, fills it and then checks for moves. A merge enters at
 * HandleMerge, goes to _boardData and comes back in OnMergeCompleted, which raises the highest
 * value and the score before the next check. SetGameState publishes each state change and may
 * itself open queued popups, so the two are closely tied.
 */
#include "board/BoardController.hpp"

#include "ads/AdsDisplayHandler.hpp"
#include "analytics/AnalyticsBridge.hpp"
#include "board/BoardReferencesKeeper.hpp"
#include "board/GameOverSequenceController.hpp"
#include "board/StartFromController.hpp"
#include "board/TopElementsController.hpp"
#include "board/cell/BoardBlock.hpp"
#include "board/data/BoardDataVariable.hpp"
#include "board/data/PossibleValuesScriptableObject.hpp"
#include "competition/leaderboard/LeaderboardBridge.hpp"
#include "competition/race/EpicRaceStateChangedEvent.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/audio/AudioData.hpp"
#include "framework/haptics/HapticData.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/services/DynamicFeature.hpp"
#include "framework/services/GDPRController.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "progression/StatsController.hpp"
#include "shell/QueueablePopupsController.hpp"
#include "tutorial/TutorialController.hpp"

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace Kestrion::Tallyworks::Board {

namespace {

constexpr int kStartFromMinAllTimeMaxBlockValue = 6;
constexpr int kFirstNextBlockGoal = 9;

void LogError(std::string_view message) {
    CoreLogger::Error(message, {"BoardController"});
}

// A report to analytics, the partner or the leaderboard must never cost the player a move:
// whatever it throws is logged and the move goes on.
template <class Send>
void Report(std::string_view what, Send&& send) noexcept {
    // Report is noexcept, so an exception that escaped send() would terminate the program. The
    // catch-all also takes thrown types that do not derive from std::exception.
    try {
        send();
    } catch (...) {
        LogError(engine::DescribeCurrentException(std::string(what) + " failed"));
    }
}

template <class Variable>
void ResetToDefault(Variable* variable) {
    if (variable != nullptr) {
        variable->SetValue(variable->DefaultValue());
    }
}

} // namespace

BoardController::BoardController(SceneReferences references) : _references(std::move(references)) {
    _screenController.SetReferencesKeeper(_references.referencesKeeper);
    _screenController.SetSafeArea(_references.safeArea);
    if (_references.referencesKeeper != nullptr) {
        if (Ads::AdsDisplayHandler* ads = _references.referencesKeeper->AdsDisplayHandler()) {
            // The banner size is passed as a function, not a number, so it can be asked for with a
            // given screen height. The lambda holds a raw pointer: the ads handler must live as
            // long as _screenController can call it.
            _screenController.SetBannerSize(
                [ads](float screenHeight) { return ads->GetBannerSize(screenHeight); });
        }
    }
}

void BoardController::OnEnable() {
    if (_references.epicRaceStateChangedEvent != nullptr) {
        _references.epicRaceStateChangedEvent->Subscribe(
            engine::Bind<&BoardController::OnEpicRaceStateChanged>(this));
    }
}

// Names the same method and object as OnEnable, so the two calls form a pair.
void BoardController::OnDisable() {
    if (_references.epicRaceStateChangedEvent != nullptr) {
        _references.epicRaceStateChangedEvent->Unsubscribe(
            engine::Bind<&BoardController::OnEpicRaceStateChanged>(this));
    }
}

void BoardController::Start() {
    BoardReferencesKeeper* keeper = _references.referencesKeeper;
    // A scene that has not wired the board to its keeper has nothing to set up.
    if (keeper == nullptr) {
        return;
    }
    // Bounds come first: the board height passed below and the corners and cell size that
    // InitPositions reads are all taken from _screenController.
    _screenController.CalculateAndApplyBounds();
    _boardData.SetReferences(*this, *keeper, _references.moveDuration, _references.moveDelay,
                             _screenController.BoardHeight(),
                             engine::Bind<&BoardController::OnClickOnBlock>(this));
    // These callbacks bring the player's chain back to this class: a finished merge, a changed
    // merge value, and a block joining or leaving the chain. They are in place before Activate is
    // called.
    _gameLogicController.SetReferences(_references.tutorialController, keeper->BlockPointerEvents(),
                                       keeper->BackgroundPointerEvents(),
                                       engine::Bind<&BoardController::HandleMerge>(this),
                                       engine::Bind<&BoardController::HandleMergedValueChanged>(this),
                                       engine::Bind<&BoardController::HandleBlockAdded>(this),
                                       engine::Bind<&BoardController::HandleBlockRemoved>(this));
    _gameLogicController.Activate();
    InitPositions();
    _poolsController.Init(*keeper);
    _powerUpsController.Init(*this, *keeper);
    _mergeEffectsController.Init(*this, *keeper, _references.highComboRewardVariable);
    if (Board::TopElementsController* header = TopElementsController()) {
        header->Init();
    }
    _soundsController.Init(*keeper);
}

void BoardController::OnDestroy() {
    _gameLogicController.Deactivate();
    _powerUpsController.Unsubscribe();
}

// The header is chosen anew at each call, so a switch of the level-up feature takes effect at the
// next use. A missing or disabled feature selects the score header; without a keeper the last
// choice is returned.
Board::TopElementsController* BoardController::TopElementsController() {
    if (const BoardReferencesKeeper* keeper = _references.referencesKeeper) {
        DynamicFeature* levelUp = keeper->LevelUpStatus();
        _topElements = levelUp != nullptr && levelUp->IsEnabled() ? keeper->LevelUpElementsController()
                                                                  : keeper->ScoreElementsController();
    }
    return _topElements;
}

// Only the x scale is read, so a different y scale has no effect on the result. An owner without a
// RectTransform counts as unscaled, 1.
float BoardController::GameCanvasScale() const {
    const auto* rect = Owner().GetComponent<engine::ui::RectTransform>();
    return rect != nullptr ? rect->LocalScale().x : 1.0f;
}

// ---- Starting, continuing and ending games ----

void BoardController::Reset() {
    // The keeper is dereferenced unchecked here, so a caller has to test it first, as the methods
    // that start or continue a game do.
    const BoardReferencesKeeper& keeper = *_references.referencesKeeper;
    // Calculated again for each game, before InitPositions reads the result, so the layout follows
    // the bounds of the moment and not those found in Start.
    _screenController.CalculateAndApplyBounds();
    InitPositions();
    if (keeper.MergeChainLength() != nullptr) {
        keeper.MergeChainLength()->SetValue(0);
    }
    SetScoreCrownShown(false);
    if (keeper.QueueablePopupsController() != nullptr) {
        keeper.QueueablePopupsController()->Reset();
    }
    _soundsController.ResetBlockSelectIndex();
    _poolsController.ClearBlocks();
    if (keeper.CanUseRevertMovePowerUpPowerUp() != nullptr) {
        keeper.CanUseRevertMovePowerUpPowerUp()->SetValue(false);
    }
    if (keeper.AdsDisplayHandler() != nullptr) {
        keeper.AdsDisplayHandler()->RequestBannerVisibility();
    }
}

// Expects calculated bounds. Spawn and board positions get the same corners and cell size;
// changing one call without the other would put them on different grids.
void BoardController::InitPositions() {
    const engine::Vector2 bottomLeft = _screenController.BottomLeft();
    const engine::Vector2 topRight = _screenController.TopRight();
    const engine::Vector2 cellSize = _screenController.BlockSize();
    _boardData.InitSpawnPositions(bottomLeft, topRight, cellSize);
    _boardData.InitBoardPositions(bottomLeft, topRight, cellSize);
}

void BoardController::ResetGameValues() {
    const BoardReferencesKeeper& keeper = *_references.referencesKeeper;
    // SetCurrentMaxValue ignores a value that is not above _currentMaxValue. After a game that
    // reached 10, a plain call with 0 would do nothing; starting from -1 lets it through, so the
    // available picks are worked out again.
    _currentMaxValue = -1;
    SetCurrentMaxValue(0);
    keeper.CurrentScoreVariable()->SetValue(platform::BigInteger(0));
    keeper.CurrentMaxValue()->SetValue(0);
}

void BoardController::StartNewGame() {
    if (_references.referencesKeeper == nullptr) {
        LogError("No references keeper - cannot start a game");
        return;
    }
    const BoardReferencesKeeper& keeper = *_references.referencesKeeper;
    if (_references.onNewGameStartedEvent) {
        _references.onNewGameStartedEvent();
    }
    Reset();
    if (keeper.StatsController() != nullptr) {
        keeper.StatsController()->ResetForGameStart();
    }
    keeper.GameInProgress()->SetValue(false);
    if (_references.gdprController != nullptr) {
        _references.gdprController->TriggerGDPR();
    }
    ResetGameValues();
    ResetToDefault(keeper.AllTimeMaxBlockValue());
    ResetToDefault(keeper.NextBlockGoalVariable());
    if (_references.tutorialController != nullptr) {
        _references.tutorialController->Init();
    }
    // GameInProgress stays false until the board is filled: a game left on the start-from
    // screen (or during the tutorial) must not be offered for continuing with an empty board.
    if (TutorialInProgress()) {
        PlayStartSound();
        return;
    }
    StartFromController* startFrom = keeper.StartFromController();
    if (startFrom != nullptr && startFrom->CanBeActivated()) {
        // Added before Show so that no selection is missed. This call then returns with the board
        // unfilled, and OnStartFromSelected finishes the start.
        startFrom->OnSelectionMade.Add(engine::Bind<&BoardController::OnStartFromSelected>(this));
        startFrom->Show();
        return;
    }
    PlayStartSound();
    // -1 stands for no chosen block: the overload taking a value then leaves the maximum alone and
    // sets the lowest goal.
    StartNewGame(-1);
}

void BoardController::OnStartFromSelected(int value) {
    // The handler is added again at each offer, so it has to go once it has fired; otherwise a
    // later selection could start the game twice.
    _references.referencesKeeper->StartFromController()->OnSelectionMade.Remove(
        engine::Bind<&BoardController::OnStartFromSelected>(this));
    // A declined offer reports no block: the game starts as a plain one.
    if (value > 0) {
        _references.referencesKeeper->AllTimeMaxBlockValue()->SetValue(
            std::max(value, kStartFromMinAllTimeMaxBlockValue));
    }
    PlayStartSound();
    StartNewGame(value);
}

// Second half of starting a game, shared by the plain, start-from and tutorial paths. It relies on
// Reset and ResetGameValues having run, because it only raises the maximum and never lowers it.
void BoardController::StartNewGame(int startFromValue) {
    const BoardReferencesKeeper& keeper = *_references.referencesKeeper;
    if (startFromValue > 0) {
        // Raising the all-time value first keeps the given block from counting as an unlock. With
        // 10, SetCurrentMaxValue(10) then finds an all-time value of 10, so UnlockBlocks returns
        // before its reports and no pick popups are queued.
        keeper.AllTimeMaxBlockValue()->SetValue(startFromValue);
        SetCurrentMaxValue(startFromValue);
    }
    // The goal is one above the starting block but at least 9: a plain game (-1) and a start from
    // 8 both get 9, a start from 9 gets 10.
    keeper.NextBlockGoalVariable()->SetValue(startFromValue < kFirstNextBlockGoal ? kFirstNextBlockGoal
                                                                                  : startFromValue + 1);
    _boardData.InitBoard(true, true, startFromValue);
    keeper.GameInProgress()->SetValue(true);
    CheckGameStatus();
}

void BoardController::TutorialStartNewGame() {
    if (_references.referencesKeeper == nullptr) {
        LogError("No references keeper - cannot start a game");
        return;
    }
    const BoardReferencesKeeper& keeper = *_references.referencesKeeper;
    Reset();
    // A callback left from an earlier tutorial run would otherwise fire on the first merge of this
    // one.
    _tutorialMergeCallback = {};
    if (keeper.StatsController() != nullptr) {
        keeper.StatsController()->ResetForGameStart();
    }
    keeper.GameInProgress()->SetValue(false);
    ResetGameValues();
    ResetToDefault(keeper.AllTimeMaxBlockValue());
    ResetToDefault(keeper.NextBlockGoalVariable());
    StartNewGame(-1);
    // Comes last, when the board is already filled and its moves have been checked.
    _guidedTutorialController.Init(*this);
}

bool BoardController::HasUsableSavedBoard() const {
    const BoardReferencesKeeper* keeper = _references.referencesKeeper;
    if (keeper == nullptr || keeper->BoardData() == nullptr) {
        return false;
    }
    const auto& saved = keeper->BoardData()->Value();
    if (!saved.has_value() || !saved->Data.has_value()) {
        return false;
    }
    const auto& grid = *saved->Data;
    // The saved grid must match the present board in both directions, since it is restored cell by
    // cell into that layout. One row or column too many or too few rejects the whole save.
    if (static_cast<int>(grid.size()) != _boardData.Rows()) {
        return false;
    }
    bool hasBlock = false;
    for (const auto& row : grid) {
        if (static_cast<int>(row.size()) != _boardData.Columns()) {
            return false;
        }
        // A power of 0 or less counts as an empty cell. The loop goes on after the first block is
        // found, so a later row of the wrong length is still caught.
        hasBlock = hasBlock || std::ranges::any_of(row, [](const auto& cell) { return cell.PowerOfTwo > 0; });
    }
    // Saves of earlier versions could mark a game in progress before its board was filled.
    return hasBlock;
}

void BoardController::ContinueExistingGame() {
    if (_references.referencesKeeper != nullptr) {
        Reset();
    }
    // With the state at None, the SetCurrentMaxValue call below neither raises the new-maximum
    // event nor opens popups for a value the player had already reached.
    SetGameState(Board::GameState::None);
    // A null keeper also lands in this branch; StartNewGame then logs the error and returns.
    if (!HasUsableSavedBoard()) {
        CoreLogger::Error("Saved board data is invalid - starting a new game");
        StartNewGame();
        return;
    }
    _currentMaxValue = -1;
    // The published maximum already equals the saved value, so no pick changes are replayed: for
    // 12, QueueChangedPicks gets the range 13 to 12, which is empty. The available picks are still
    // rebuilt, because _currentMaxValue was set to -1.
    SetCurrentMaxValue(_references.referencesKeeper->CurrentMaxValue()->Value().Value());
    _boardData.InitBoard(false, false, -1);
    _boardData.RestoreSavedBoard();
    PlayStartSound();
    CheckGameStatus();
}

void BoardController::ResetProgress() {
    const BoardReferencesKeeper& keeper = *_references.referencesKeeper;
    keeper.GameInProgress()->SetValue(false);
    _boardData.InitBoard(true, true, -1);
    keeper.CurrentScoreVariable()->SetValue(platform::BigInteger(0));
    ResetToDefault(keeper.CurrentMaxValue());
}

// Used after the power-ups screen closes. The board is checked again afterwards, so a position
// left without moves ends the game here and not at the next merge.
void BoardController::ResumeGame(bool status) {
    _powerUpsController.OnPowerUpsScreenClose(status);
    CheckGameStatus();
}

void BoardController::OnPlayerUsePowerUp(PowerUp::PowerUpType type) {
    _powerUpsController.OnPlayerUsePowerUp(type);
}

void BoardController::PlayStartSound() const {
    if (::AudioData* sound = _references.referencesKeeper->StartGameSFX()) {
        sound->Play();
    }
}

// ---- Race forwards and tutorial hooks ----

std::vector<Cell::BoardBlock*> BoardController::GetEligibleBlocksForEpicRacesDecorations() const {
    return _boardData.GetEligibleBlocksForEpicRacesDecorations();
}

void BoardController::SetEpicRacesDecorationStatus(int row, int column, bool status) {
    _boardData.SetEpicRaceDecorationStatus(row, column, status);
}

// Only the end of a race touches the board; other states are ignored.
void BoardController::OnEpicRaceStateChanged(EpicRaceState state) {
    if (state == EpicRaceState::Ended) {
        _boardData.HandleEpicRaceEnded();
    }
}

void BoardController::TutorialUpdateBoardSize(int numberOfRows, int numberOfColumns) {
    _boardData.TutorialInitBoardData();
    // A negative count in either direction asks for the normal full-board layout.
    if (numberOfRows < 0 || numberOfColumns < 0) {
        InitPositions();
    } else {
        // The row count sets the horizontal extent and the column count the vertical one:
        // the tutorial's scripts are laid out for it.
        const engine::Vector2 cell = _screenController.BlockSize();
        // The half cell turns the left edge into the centre of the first cell. With 3 rows and
        // cells 100 wide, -150 + 50 gives -100, the first of three centres lying around 0.
        const engine::Vector2 bottomLeft{-static_cast<float>(numberOfRows) * 0.5f * cell.x + 0.5f * cell.x,
                                         0.0f};
        const engine::Vector2 topRight{0.0f, static_cast<float>(numberOfColumns) * 0.5f * cell.y};
        _boardData.InitBoardPositions(bottomLeft, topRight, cell);
    }
    // Set directly and not through CheckGameStatus, so a tutorial board that has no moves yet does
    // not end the game.
    SetGameState(Board::GameState::ReadyForInput);
}

void BoardController::TutorialClearBoard() {
    _boardData.ResetBoard(true);
    _poolsController.ClearBlocks();
}

engine::Vector2 BoardController::TutorialCreateBlockWithDetails(int row, int column, int powerOfTwo) {
    return _boardData.CreateBlockWithDetails(row, column, powerOfTwo);
}

void BoardController::TutorialUpdateMaxValue(int value) {
    SetCurrentMaxValue(value);
}

void BoardController::SetTutorialCallbacks(engine::Callback<void()> mergeCallBack) {
    _tutorialMergeCallback = std::move(mergeCallBack);
}

bool BoardController::TutorialInProgress() const {
    return _references.tutorialController != nullptr && _references.tutorialController->TutorialInProgress();
}

// ---- The game state, the highest block and popups ----

void BoardController::SetGameState(Board::GameState state) {
    // Stored before the variable is published and the power-ups are updated, so code they call
    // into this object sees the new state.
    _gameState = state;
    if (_references.referencesKeeper != nullptr &&
        _references.referencesKeeper->GameStateVariable() != nullptr) {
        _references.referencesKeeper->GameStateVariable()->SetValue(static_cast<int>(state));
    }
    _powerUpsController.UpdatePowerUpsStatus();
    // This can nest: if popups are queued, TryToShowPopups calls SetGameState again with
    // ShowingPopups. A caller must not assume that the state is still ReadyForInput when this
    // returns.
    if (state == Board::GameState::ReadyForInput) {
        TryToShowPopups();
    }
}

void BoardController::SetCurrentMaxValue(int value) {
    const BoardReferencesKeeper& keeper = *_references.referencesKeeper;
    value = _boardData.GetAllowedValue(value);
    // Within a game the maximum only rises. Lower or equal merges stop here, so what follows runs
    // once for each new highest block.
    if (_currentMaxValue >= value) {
        return;
    }
    // Has to be read before UnlockBlocks, which raises the variable to the new value. Read
    // afterwards, it would never be below value, and pick popups would never be queued.
    const int allTimeBefore = keeper.AllTimeMaxBlockValue()->Value();
    UnlockBlocks(value);
    _boardData.UpdateAvailablePicks(value);
    // The published maximum still holds the old value here, which gives the start of the range.
    // Going from 7 to 9 handles 8 and 9, so a jump over several powers skips no pick change.
    QueueChangedPicks(keeper.CurrentMaxValue()->Value().Value() + 1, value, allTimeBefore < value);
    // During a move the popups stay queued; CheckGameStatus opens them later by way of
    // SetGameState. Only a change made while input is already open has to start them here.
    if (_gameState == Board::GameState::ReadyForInput) {
        TryToShowPopups();
    }
    _currentMaxValue = value;
    keeper.CurrentMaxValue()->SetValue(value);
    const IntVariable* minimum = keeper.MinBlockValueToShowBlockedUnlockedAnimation();
    if (_gameState != Board::GameState::None && minimum != nullptr && value >= minimum->Value() &&
        _references.onNewMaxValueReachedEvent) {
        _references.onNewMaxValueReachedEvent();
    }
}

void BoardController::UnlockBlocks(int value) {
    const BoardReferencesKeeper& keeper = *_references.referencesKeeper;
    // Kept apart from AllTimeMaxBlockValue, which a new game puts back to its default. This one is
    // only raised here, even when the early return below skips the unlocks.
    IntVariable& persistent = *keeper.PersistentAllTimeMaxBlockValue();
    if (persistent.Value() < value) {
        persistent.SetValue(value);
    }
    IntVariable& allTime = *keeper.AllTimeMaxBlockValue();
    if (allTime.Value() >= value) {
        return;
    }
    Analytics::AnalyticsBridge* analytics = keeper.AnalyticsBridge();
    if (const IntVariable* partnerMinimum = keeper.ReportZentrixBlockUnlockedSmall();
        partnerMinimum != nullptr && value >= partnerMinimum->Value() && analytics != nullptr) {
        // Starts at the first power that is both new and large enough. With an old value of 6, a
        // minimum of 8 and a new value of 9, it reports 8 and 9; with an old value of 8 it reports
        // just 9.
        for (int power = std::max(allTime.Value() + 1, partnerMinimum->Value()); power <= value; ++power) {
            Report("Partner unlock report", [&] { analytics->ReportNewBlockUnlockedToZentrix(power); });
        }
    }
    if (const IntVariable* popupMinimum = keeper.MinBlockValueToShowBlockedUnlockedAnimation();
        popupMinimum != nullptr && value >= popupMinimum->Value()) {
        for (int power = std::max(allTime.Value() + 1, popupMinimum->Value()); power <= value; ++power) {
            if (keeper.QueueablePopupsController() != nullptr) {
                // Each power gets its own queue entry, so a merge that unlocks two blocks shows
                // two screens, lower one first.
                keeper.QueueablePopupsController()->AddScreenToQueue(UI::ScreenType::NewBlockUnlocked, power);
            }
            if (analytics != nullptr) {
                Report("Unlock report", [&] { analytics->TryReportUnlockedBlock(power); });
            }
        }
        if (keeper.StatsController() != nullptr) {
            keeper.StatsController()->ResetBlocksPlacedAfterLastUnlock();
        }
    }
    // Written last, because both loops take their starting point from the old value.
    allTime.SetValue(value);
}

void BoardController::QueueChangedPicks(int fromValue, int toValue, bool withPopups) {
    UI::QueueablePopupsController* popups = _references.referencesKeeper->QueueablePopupsController();
    for (int power = fromValue; power <= toValue; ++power) {
        // Declared inside the loop so that each power starts with empty results. A pick found for
        // one power would otherwise be queued again for the next.
        std::optional<int> addedPick;
        std::optional<int> removedPick;
        std::optional<int> newMinimum;
        _boardData.UpdateAddedPick(power, addedPick);
        // A retired power joins the board's replacement queue even without a popup.
        _boardData.UpdateRemovedPick(power, removedPick, newMinimum);
        if (!withPopups || popups == nullptr) {
            continue;
        }
        if (addedPick.has_value()) {
            popups->AddScreenToQueue(UI::ScreenType::BlockAdded, *addedPick);
        }
        if (removedPick.has_value()) {
            popups->AddScreenToQueue(UI::ScreenType::BlockRemoved, *removedPick);
        }
    }
}

void BoardController::TryToShowPopups() {
    UI::QueueablePopupsController* popups = _references.referencesKeeper != nullptr
                                                ? _references.referencesKeeper->QueueablePopupsController()
                                                : nullptr;
    if (popups == nullptr || !popups->HasScreensInQueue()) {
        return;
    }
    // The state changes now and not after the delay. While it is ShowingPopups, a new maximum only
    // adds to the queue and does not start a second sequence.
    SetGameState(Board::GameState::ShowingPopups);
    Invoke([this, popups] { popups->TryToShowNextScreen([this] { OnPopupSequenceEnded(); }); },
           kShowPopupsDelay);
}

void BoardController::OnPopupSequenceEnded() {
    if (_boardData.HasValuesToReplace()) {
        SetGameState(Board::GameState::ReplacingBoardValues);
        // Replacing retired powers can leave a board without moves: it must end the game
        // like any other refill.
        _boardData.StartReplacingValues(engine::Bind<&BoardController::CheckGameStatus>(this));
    } else {
        // Going through SetGameState checks the queue again, so screens added during the sequence
        // start another one.
        SetGameState(Board::GameState::ReadyForInput);
    }
    const BoolVariable* resumeSound = _references.referencesKeeper->ResumePlaySFXStatus();
    if (resumeSound != nullptr && resumeSound->Value()) {
        Invoke([this] { PlayStartSound(); }, kResumePlaySoundDelay);
    }
}

void BoardController::CheckGameStatus() {
    if (_boardData.HasAvailableMoves()) {
        SetGameState(Board::GameState::ReadyForInput);
        return;
    }
    if (GameOverSequenceController* gameOver = _references.gameOverSequenceController) {
        // Only the display waits; the state becomes GameOver within this same call.
        Invoke([gameOver] { gameOver->ShowGameOverSequence(); }, kGameOverSequenceDelay);
    }
    SetGameState(Board::GameState::GameOver);
}

// ---- The move ----

void BoardController::HandleMerge(const Board::GameLogicController::Chain& blocks, int mergedValue) {
    const BoardReferencesKeeper& keeper = *_references.referencesKeeper;
    // The counters change now, the board and the score over the next frames: storage
    // saves them all once the move is over.
    if (_references.moveSaveHold != nullptr) {
        _moveSaveLease = _references.moveSaveHold->Hold();
    }
    // The completion callback takes no arguments, so the chain's length, result and last position
    // are kept in members until OnMergeCompleted reads them. An empty chain leaves the position at
    // zero.
    _mergeCount = static_cast<int>(blocks.size());
    // A chain of top blocks would make a power the value table does not know: it merges
    // into the highest block instead, so that the move completes like any other.
    _mergedValue = _boardData.GetAllowedValue(mergedValue);
    _lastBlockPosition = blocks.empty() ? engine::Vector3{} : blocks.back()->LocalPosition();
    SetGameState(Board::GameState::ProcessMove);
    if (keeper.MergeChainLength() != nullptr) {
        keeper.MergeChainLength()->SetValue(0);
    }
    _soundsController.PlayMergeSound();
    const bool tutorialActive = TutorialInProgress();
    if (!tutorialActive) {
        if (Utils::StatsController* stats = keeper.StatsController()) {
            stats->UpdateMergesCount();
            stats->UpdateBlocksRemoved(_mergeCount);
        }
        if (Analytics::AnalyticsBridge* analytics = keeper.AnalyticsBridge()) {
            const int count = _mergeCount;
            Report("Removed blocks report", [&] { analytics->IncreaseBlocksRemoved(count); });
            Report("Partner chain report", [&] { analytics->ReportChainLengthToZentrix(count); });
        }
    }
    _boardData.HandleMerge(blocks, _mergedValue, engine::Bind<&BoardController::OnMergeCompleted>(this),
                           tutorialActive);
}

void BoardController::OnMergeCompleted() {
    const BoardReferencesKeeper& keeper = *_references.referencesKeeper;
    if (_tutorialMergeCallback) {
        _tutorialMergeCallback();
    }
    // Asked again after the callback and not remembered from HandleMerge: if the tutorial ends
    // inside the callback, this merge already counts towards the score and the maximum.
    if (!TutorialInProgress()) {
        // Runs before the popup test below, since it may queue unlock screens; when any are
        // waiting, the combo effect is left out. HandleMerge set the state to ProcessMove, so they
        // do not open before CheckGameStatus.
        SetCurrentMaxValue(_mergedValue);
        const ScriptableObjects::PossibleValue* entry =
            keeper.PossibleValues() != nullptr ? keeper.PossibleValues()->Find(_mergedValue) : nullptr;
        // A value missing from the table costs the score for this merge but not the move: the
        // steps below still run, so input opens again.
        if (entry == nullptr) {
            CoreLogger::Error("Could not update score for merged power of two: " +
                              std::to_string(_mergedValue));
        } else {
            UpdateScore(entry->BigInteger());
        }
        UI::QueueablePopupsController* popups = keeper.QueueablePopupsController();
        if (popups == nullptr || !popups->HasScreensInQueue()) {
            _mergeEffectsController.SetMergePosition({_lastBlockPosition.x, _lastBlockPosition.y});
            _mergeEffectsController.EvaluateCombo(_mergeCount);
        }
        if (Utils::StatsController* stats = keeper.StatsController()) {
            // The count is captured by value because another merge may overwrite _mergeCount
            // before the delay is over.
            Invoke([stats, count = _mergeCount] { stats->TryUpdateEpicRaceMergeCount(count); },
                   kEpicRaceMergeCountDelay);
        }
    }
    PlayMoveHaptic();
    _soundsController.ResetBlockSelectIndex();
    CheckGameStatus();
    // Released last, after the score, the maximum and the game state have been written, so that
    // the held save covers the finished move.
    _moveSaveLease.End();
}

void BoardController::UpdateScore(const platform::BigInteger& number) {
    const BoardReferencesKeeper& keeper = *_references.referencesKeeper;
    const platform::BigInteger score = keeper.CurrentScoreVariable()->Value().Value() + number;
    keeper.CurrentScoreVariable()->SetValue(score);
    BigIntegerVariable& best = *keeper.AllTimeMaxScoreVariable();
    // Equalling the best is not a new record. With a best of 500, a score of 500 hides the crown,
    // while 501 becomes the new best and shows it.
    if (best.Value() >= score) {
        SetScoreCrownShown(false);
        return;
    }
    // Stored before the report, since ReportScore is given no score of its own.
    best.SetValue(score);
    if (LeaderboardBridge* leaderboard = _references.leaderboardBridge) {
        Report("Leaderboard score report", [leaderboard] { leaderboard->ReportScore(); });
    }
    SetScoreCrownShown(true);
}

void BoardController::SetScoreCrownShown(bool shown) const {
    if (engine::SceneObject* crown = _references.referencesKeeper->ScoreCrownContainer()) {
        crown->SetActive(shown);
    }
}

void BoardController::PlayMoveHaptic() const {
    if (const ::HapticData* haptic = _references.referencesKeeper->MoveHapticData()) {
        haptic->Play();
    }
}

// ---- Chain feedback ----

void BoardController::HandleMergedValueChanged(std::optional<int> power, int chainLength) {
    Board::TopElementsController* header = TopElementsController();
    // No power means there is no merge value to show. The published chain length is left as it is;
    // HandleMerge and Reset are what set it to 0.
    if (!power.has_value()) {
        if (header != nullptr) {
            header->HideMergedValue();
        }
        return;
    }
    if (IntVariable* published = _references.referencesKeeper->MergeChainLength()) {
        published->SetValue(chainLength);
    }
    if (header != nullptr) {
        header->ShowMergedValue(*power);
    }
}

void BoardController::HandleBlockAdded() {
    _soundsController.PlayBlockSelectSound();
}

// Taking a block back gives the same haptic as a completed merge, whereas adding one only plays a
// sound.
void BoardController::HandleBlockRemoved() {
    PlayMoveHaptic();
    _soundsController.PlayBlockDeselectSound();
}

// Handed to _boardData in Start. Clicks are passed on in every game state, so whether one has an
// effect is up to _powerUpsController.
void BoardController::OnClickOnBlock(Cell::BoardBlock* block) {
    _powerUpsController.HandleClickOnBlock(block);
}

} // namespace Kestrion::Tallyworks::Board
