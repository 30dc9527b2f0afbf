#pragma once

#include "board/GameLogicController.hpp"
#include "board/GameScreenController.hpp"
#include "board/GameState.hpp"
#include "board/GuidedTutorialController.hpp"
#include "board/audio/BoardSoundsController.hpp"
#include "board/data/BoardData.hpp"
#include "board/effects/BoardMergeEffectsController.hpp"
#include "board/effects/PoolsController.hpp"
#include "board/powerup/PowerUpsController.hpp"
#include "competition/race/EpicRaceState.hpp"
#include "engine/Callback.hpp"
#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "framework/storage/SaveHold.hpp"
#include "platform/BigInteger.hpp"
#include "tutorial/TutorialBoard.hpp"

#include <optional>
#include <vector>

class GDPRController;
class SafeAreaSystem;

namespace Kestrion::Tallyworks {
class EpicRaceStateChangedEvent;
class LeaderboardBridge;
} // namespace Kestrion::Tallyworks
namespace Kestrion::Tallyworks::Tutorial {
class TutorialController;
class WarningPanelController;
} // namespace Kestrion::Tallyworks::Tutorial

namespace Kestrion::Tallyworks::Board {

class BoardReferencesKeeper;
class GameOverSequenceController;
class GratificationAnimationController;
class HighComboRewardVariable;
class TopElementsController;

// Runs the game in progress: starts, continues and ends games, owns the game state and
// completes every move in a fixed order (highest block, score, combo, game-over check).
// The power-up screens, the lightning bolts, the tutorial and start-up reach the board
// through it. No game starts by itself.
class BoardController : public engine::Component, public Tutorial::TutorialBoard {
public:
    // Wired in the scene. Only the keeper is required; a missing collaborator is skipped.
    struct SceneReferences {
        BoardReferencesKeeper* referencesKeeper = nullptr;
        GameOverSequenceController* gameOverSequenceController = nullptr;
        Tutorial::TutorialController* tutorialController = nullptr;
        LeaderboardBridge* leaderboardBridge = nullptr;
        const HighComboRewardVariable* highComboRewardVariable = nullptr;
        GratificationAnimationController* gratificationAnimationController = nullptr;
        Tutorial::WarningPanelController* warningPanelController = nullptr;
        ::GDPRController* gdprController = nullptr;
        engine::Callback<void()> onNewMaxValueReachedEvent{};
        engine::Callback<void()> onNewGameStartedEvent{};
        EpicRaceStateChangedEvent* epicRaceStateChangedEvent = nullptr;
        // The area the game screen is laid out in; none: the device's safe area.
        const SafeAreaSystem* safeArea = nullptr;
        // Held from a release to the end of its move; none holds nothing.
        SaveHold* moveSaveHold = nullptr;
        // Fall timing of the refill.
        float moveDuration = 0.5f;
        float moveDelay = 0.0f;
    };

    // The game-over sequence, the race merge count and the popups wait this long.
    static constexpr float kGameOverSequenceDelay = 0.5f;
    static constexpr float kEpicRaceMergeCountDelay = 0.5f;
    static constexpr float kShowPopupsDelay = 0.3f;
    static constexpr float kResumePlaySoundDelay = 0.25f;

    BoardController() = default;
    explicit BoardController(SceneReferences references);

    void StartNewGame();
    // The first real game after the scripted tutorial: no new-game callback, consent
    // check, start-from offer or start sound.
    void TutorialStartNewGame() override;
    void ContinueExistingGame();
    // Ends the game in progress; its block views stay until the next board reset.
    void ResetProgress();
    // A power-up finished with the given result.
    void ResumeGame(bool status);
    void OnPlayerUsePowerUp(PowerUp::PowerUpType type);

    std::vector<Cell::BoardBlock*> GetEligibleBlocksForEpicRacesDecorations() const;
    void SetEpicRacesDecorationStatus(int row, int column, bool status);

    // Negative sizes keep the layout's cell positions.
    void TutorialUpdateBoardSize(int numberOfRows, int numberOfColumns) override;
    void TutorialClearBoard() override;
    engine::Vector2 TutorialCreateBlockWithDetails(int row, int column, int powerOfTwo) override;
    void TutorialUpdateMaxValue(int value) override;
    void SetTutorialCallbacks(engine::Callback<void()> mergeCallBack) override;
    engine::Vector2 BlockSize() const override { return _screenController.BlockSize(); }

    Data::BoardData& BoardData() { return _boardData; }
    Pools::PoolsController& PoolsController() { return _poolsController; }
    Board::GameScreenController& ScreenController() { return _screenController; }
    PowerUp::PowerUpsController& PowerUpsController() { return _powerUpsController; }
    Board::GratificationAnimationController* GratificationAnimation() const {
        return _references.gratificationAnimationController;
    }
    Effects::BoardMergeEffectsController& MergeEffectsController() { return _mergeEffectsController; }
    Board::GameLogicController& GameLogicController() { return _gameLogicController; }
    Audio::BoardSoundsController& SoundsController() { return _soundsController; }
    BoardReferencesKeeper* ReferencesKeeper() const { return _references.referencesKeeper; }
    Tutorial::WarningPanelController* WarningPanelController() const {
        return _references.warningPanelController;
    }
    Tutorial::GuidedTutorialController& GuidedTutorialController() { return _guidedTutorialController; }
    // The level-up header while the level-up feature is on, else the score header.
    Board::TopElementsController* TopElementsController();
    float GameCanvasScale() const override;

    Board::GameState GameState() const { return _gameState; }
    // Keeps the copy, writes the shared variable, refreshes the power-up buttons and, on
    // entering ReadyForInput, shows the queued popups.
    void SetGameState(Board::GameState state);
    int CurrentMaxValue() const { return _currentMaxValue; }
    // Raises the highest block of the game in progress; a value not above it does nothing.
    void SetCurrentMaxValue(int value);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    void Reset();
    void InitPositions();
    void StartNewGame(int startFromValue);
    void OnStartFromSelected(int value);
    bool HasUsableSavedBoard() const;
    void ResetGameValues();
    void PlayStartSound() const;

    void UnlockBlocks(int value);
    void QueueChangedPicks(int fromValue, int toValue, bool withPopups);
    void TryToShowPopups();
    void OnPopupSequenceEnded();
    void CheckGameStatus();
    void UpdateScore(const platform::BigInteger& number);
    void SetScoreCrownShown(bool shown) const;
    bool TutorialInProgress() const;

    void HandleMerge(const Board::GameLogicController::Chain& blocks, int mergedValue);
    void OnMergeCompleted();
    void HandleMergedValueChanged(std::optional<int> power, int chainLength);
    void HandleBlockAdded();
    void HandleBlockRemoved();
    void OnClickOnBlock(Cell::BoardBlock* block);
    void PlayMoveHaptic() const;
    void OnEpicRaceStateChanged(EpicRaceState state);

    SceneReferences _references;
    int _currentMaxValue = -1;
    Board::GameState _gameState = Board::GameState::None;
    Data::BoardData _boardData;
    Pools::PoolsController _poolsController;
    Board::GameScreenController _screenController;
    PowerUp::PowerUpsController _powerUpsController;
    Effects::BoardMergeEffectsController _mergeEffectsController;
    Board::GameLogicController _gameLogicController;
    Audio::BoardSoundsController _soundsController;
    Tutorial::GuidedTutorialController _guidedTutorialController;
    Board::TopElementsController* _topElements = nullptr;
    engine::Callback<void()> _tutorialMergeCallback;

    // What the completion of the move in progress needs from its release.
    int _mergeCount = 0;
    int _mergedValue = 0;
    SaveHold::Lease _moveSaveLease;
    engine::Vector3 _lastBlockPosition;
};

} // namespace Kestrion::Tallyworks::Board
