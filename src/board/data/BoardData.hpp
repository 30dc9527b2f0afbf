#pragma once

#include "board/data/BoardDataAvailablePicks.hpp"
#include "board/data/BoardSettingsVariable.hpp"
#include "engine/Callback.hpp"
#include "engine/Math.hpp"

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrion::Tallyworks::ScriptableObjects {
class BoardDataVariable;
struct BoardStatus;
} // namespace Kestrion::Tallyworks::ScriptableObjects
namespace Kestrion::Tallyworks::Pools {
class PoolsController;
}
namespace Kestrion::Tallyworks::Board {
class BoardController;
class BoardReferencesKeeper;
} // namespace Kestrion::Tallyworks::Board
namespace Kestrion::Tallyworks::Board::Cell {
class BoardBlock;
}
namespace Kestrion::Tallyworks::Scripts::Events {
class MergeBlockWithEpicRaceDecorationEvent;
}
namespace platform {
class ICrashReportingService;
}

namespace Kestrion::Tallyworks::Board::Data {

// The grid of the game in progress: each cell's power and block view, each cell's place
// on screen and each column's spawn point. Every cell write can be mirrored into the saved
// board, which is marked for saving at once. Rows count from the top, columns from the
// left; power 0 is an empty cell and position queries answer -1 outside the grid.
class BoardData {
public:
    using ClickCallback = engine::Callback<void(Cell::BoardBlock*)>;

    // One runtime cell.
    class BlockData {
    public:
        int Value = 0;
        Cell::BoardBlock* Block = nullptr;

        // Takes the block (null empties the cell) and its power.
        void UpdateBlockValue(Cell::BoardBlock* block);
    };

    // Reads the board size once: the board keeps it for the whole scene.
    void SetReferences(BoardController& boardController, BoardReferencesKeeper& referencesKeeper,
                       float moveDuration, float moveDelay, float boardHeight, ClickCallback onClickOnBlock);

    void InitSpawnPositions(engine::Vector2 bottomLeft, engine::Vector2 topRight, engine::Vector2 cellSize);
    void InitBoardPositions(engine::Vector2 bottomLeft, engine::Vector2 topRight, engine::Vector2 cellSize);

    // A new game empties the saved grid and fills the board; a continued game checks the
    // saved grid first (RestoreSavedBoard then rebuilds it).
    void InitBoard(bool isNewGame, bool updateSavedData, int startFromValue);
    // An empty runtime grid; every cell is written empty, bottom row first within each column.
    void InitBoard(int rows, int columns, bool updateSavedData);
    // The saved grid becomes all zeros at the board's size, without marking it for saving.
    void ResetBoardData();
    // Empties a saved grid that is missing or not of the board's size.
    void CheckSavedData();
    void TutorialInitBoardData();

    // Nothing outside the grid. With saving on, the saved cell takes the block's power,
    // this row and column and its decoration flag (0 and false when empty).
    void UpdateBlockValue(Cell::BoardBlock* block, int row, int column, bool updateSavedData);
    // One block per saved cell that holds a power; saved cells of power 0 or less come
    // back as empty cells, and the columns holding them are refilled.
    void RestoreSavedBoard();
    Cell::BoardBlock& CreateNewBlockAtPosition(float x, float y);
    // Lays out one block and returns its world position.
    engine::Vector2 CreateBlockWithDetails(int row, int column, int powerOfTwo);
    // Every block goes back to its pool and its cell is written empty.
    void ResetBoard(bool updateSavedData);

    int GetValueAtPosition(int row, int column) const;
    bool CanMergeWithNeighbors(int row, int column) const;
    // Two adjacent empty cells count as a move.
    bool HasAvailableMoves() const;
    // The blocks of the eight neighbours holding `value`, row offset first; nothing, after
    // logging an error, for a cell outside the grid.
    std::optional<std::vector<Cell::BoardBlock*>> GetNeighborsWithValue(int row, int column, int value) const;
    // The columns, from the left, that hold at least one empty cell.
    std::vector<int> ColumnsWithEmptyCells() const;

    using CompletionCallback = engine::Callback<void()>;

    // After a merge the refill starts this long after the release; after retired powers
    // were removed, this long after their removal began.
    static constexpr float kRefillDelayAfterMerge = 0.5f;
    static constexpr float kRefillDelayAfterRemoval = 0.4f;

    int GetAllowedValue(int value) const;
    void UpdateAvailablePicks(int maxPowerOfTwo);
    void UpdateAddedPick(int maxPowerOfTwo, std::optional<int>& addedPick);
    // A retired power joins the queue that StartReplacingValues clears from the board.
    void UpdateRemovedPick(int maxPowerOfTwo, std::optional<int>& oldMin, std::optional<int>& newMin);

    // Plays the merge of a chain into its last block and refills the emptied columns 0.5 s
    // after the release (not during the tutorial); the completion runs then.
    void HandleMerge(const std::vector<Cell::BoardBlock*>& mergedCells, int mergedValue,
                     CompletionCallback onCompletion, bool tutorialActive);
    // Lets the listed columns fall and fills them from above. The grid and the saved board
    // hold the final state, and the completion has run, before any block lands.
    void FillTheBoard(const std::vector<int>& columnsToCheck, int startFromValue,
                      CompletionCallback onCompletion);
    // Fills every column with new blocks, the start power at the middle cell when above 0.
    void FillTheEntireBoard(int startFromValue);
    bool HasValuesToReplace() const { return !_valuesToRemove.empty(); }
    // Removes every block of a retired power and refills 0.4 s later.
    void StartReplacingValues(CompletionCallback onCompletion);

    void SetEpicRaceDecorationStatus(int row, int column, bool status);
    void HandleEpicRaceEnded();
    std::vector<Cell::BoardBlock*> GetEligibleBlocksForEpicRacesDecorations() const;
    // Blocks near the middle that can merge, for the guided tutorial to start from.
    std::vector<Cell::BoardBlock*> GetPossibleStartPoints() const;

    int Rows() const { return _boardSettings.Rows; }
    int Columns() const { return _boardSettings.Columns; }
    const BlockData* CellAt(int row, int column) const;
    // The cell's position in the blocks' container; the zero point outside the grid.
    engine::Vector3 CellPosition(int row, int column) const;
    const std::vector<engine::Vector2>& SpawnPositions() const { return _spawnPositions; }
    const std::vector<int>& InstantiatedBlocksOnColumn() const { return _nrOfInstantiatedBlocksOnColumn; }
    engine::Vector2 CellSize() const { return _cellSize; }
    float MoveDuration() const { return _moveDuration; }
    float MoveDelay() const { return _moveDelay; }
    float BoardHeight() const { return _boardHeight; }

private:
    bool InGrid(int row, int column) const {
        return row >= 0 && row < _gridRows && column >= 0 && column < _gridColumns;
    }
    BlockData& GridCell(int row, int column) {
        return _boardData[static_cast<std::size_t>(row * _gridColumns + column)];
    }
    const BlockData& GridCell(int row, int column) const {
        return _boardData[static_cast<std::size_t>(row * _gridColumns + column)];
    }
    // The saved record, first made (all zeros, at the board's size) when it is missing or
    // its grid is missing or of another size, so that a cell write never lands in nothing.
    ScriptableObjects::BoardStatus& SavedStatusWithGrid();
    void AddColumnToCheck(int column);
    // Counts a decorated block leaving the board for the race and drops its decoration.
    void ReportMergedRaceDecoration(Cell::BoardBlock& block);
    // The nearest block at or above startRow that is not already falling.
    Cell::BoardBlock* GetFirstNotEmptyBlockOnColumn(int column, int startRow, int& foundRow) const;
    // A new block at the column's spawn point, above those this refill already made.
    Cell::BoardBlock& CreateNewBlock(int column);
    void SetDestinationForBlock(Cell::BoardBlock& block, int row, int column, bool withDelay);
    // A line for the crash-reporting log with the saved board; never throws.
    void LogErrorInFirebase(std::string_view errorMessage, std::string_view exceptionMessage);

    BoardController* _boardController = nullptr;
    BoardReferencesKeeper* _referencesKeeper = nullptr;
    ::BoardSettings _boardSettings;
    ScriptableObjects::BoardDataVariable* _boardDataVariable = nullptr;
    Pools::PoolsController* _poolsController = nullptr;
    Scripts::Events::MergeBlockWithEpicRaceDecorationEvent* _mergeBlockWithEpicRaceDecorationEvent = nullptr;
    platform::ICrashReportingService* _crashReporting = nullptr;
    std::vector<BlockData> _boardData;
    int _gridRows = 0;
    int _gridColumns = 0;
    std::vector<engine::Vector3> _boardPositions;
    int _positionsRows = 0;
    int _positionsColumns = 0;
    BoardDataAvailablePicks _boardDataAvailablePicks;
    std::vector<int> _columnsToCheck;
    std::vector<int> _nrOfInstantiatedBlocksOnColumn;
    std::deque<int> _valuesToRemove;
    std::vector<engine::Vector2> _spawnPositions;
    float _moveDuration = 0.0f;
    float _moveDelay = 0.0f;
    float _boardHeight = 0.0f;
    engine::Vector2 _cellSize;
    ClickCallback _onClickOnBlockCallback;
};

} // namespace Kestrion::Tallyworks::Board::Data
