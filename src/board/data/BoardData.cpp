/*
 * Keeps the live grid of blocks and mirrors it into the saved board status. SetReferences must
 * come first, then the two position tables, then InitBoard; RestoreSavedBoard brings back a
 * continued game. Changes to a cell go through UpdateBlockValue, which sets the live cell and, on
 * request, the saved one. Merges and removals empty cells, note their columns in _columnsToCheck
 * and, after a delay, let FillTheBoard drop blocks and create new ones. Row 0 is the top row, so
 * blocks fall towards higher row numbers.
 */
#include "board/data/BoardData.hpp"

#include "board/BoardController.hpp"
#include "board/BoardReferencesKeeper.hpp"
#include "board/cell/BlockVisualsHelper.hpp"
#include "board/cell/BoardBlock.hpp"
#include "board/cell/MergeBlockWithEpicRaceDecorationEvent.hpp"
#include "board/data/BoardDataVariable.hpp"
#include "board/effects/PoolsController.hpp"
#include "framework/logging/LogChannel.hpp"
#include "platform/CrashReportingService.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace Kestrion::Tallyworks::Board::Data {
namespace {

using ScriptableObjects::BoardStatus;

struct Offset {
    int row;
    int column;
};
// West, east, north, south, then the diagonals; north is the row above.
constexpr std::array<Offset, 8> kMergeNeighbours{
    {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}}};

} // namespace

// Value is a copy of the block's power at this moment, 0 for no block. When a block's power
// changes later, the cell must be updated again or neighbour checks go on using the old number.
void BoardData::BlockData::UpdateBlockValue(Cell::BoardBlock* block) {
    Block = block;
    Value = block != nullptr ? block->PowerOfTwo() : 0;
}

// The pointers stored here are mostly used without a null check, so this must run before the board
// is built. The event and the crash reporting are the exceptions: they are tested before use.
void BoardData::SetReferences(BoardController& boardController, BoardReferencesKeeper& referencesKeeper,
                              float moveDuration, float moveDelay, float boardHeight,
                              ClickCallback onClickOnBlock) {
    _boardController = &boardController;
    _referencesKeeper = &referencesKeeper;
    Cell::BlockVisualsHelper::Init(referencesKeeper);
    _boardDataAvailablePicks.Init(referencesKeeper.AvailablePicks(), referencesKeeper.PossibleValues());
    _boardDataVariable = referencesKeeper.BoardData();
    _mergeBlockWithEpicRaceDecorationEvent = referencesKeeper.MergeBlockWithEpicRaceDecorationEvent();
    _crashReporting = referencesKeeper.CrashReporting();
    _boardSettings = referencesKeeper.BoardSettings()->UsableValue();
    _poolsController = &boardController.PoolsController();
    _onClickOnBlockCallback = std::move(onClickOnBlock);
    _moveDuration = moveDuration;
    _moveDelay = moveDelay;
    _boardHeight = boardHeight;
}

// New blocks start one cell above the top row: with topRight.y 400 and a cell height of 100, they
// spawn at 500. The cell size kept here also sizes the blocks in CreateNewBlockAtPosition, so this
// must run before any block is made.
void BoardData::InitSpawnPositions(engine::Vector2 bottomLeft, engine::Vector2 topRight,
                                   engine::Vector2 cellSize) {
    _cellSize = cellSize;
    _spawnPositions.clear();
    for (int column = 0; column < Columns(); ++column) {
        _spawnPositions.push_back(
            {bottomLeft.x + cellSize.x * static_cast<float>(column), topRight.y + cellSize.y});
    }
}

// Fills the table row by row from the top: y falls as the row number grows. With 5 columns, row 1,
// column 2 is at index 1 * 5 + 2 = 7. The dimensions are stored with the table because
// CellPosition needs the same column count to find the entry again.
void BoardData::InitBoardPositions(engine::Vector2 bottomLeft, engine::Vector2 topRight,
                                   engine::Vector2 cellSize) {
    _positionsRows = Rows();
    _positionsColumns = Columns();
    _boardPositions.assign(static_cast<std::size_t>(_positionsRows * _positionsColumns), {});
    for (int row = 0; row < _positionsRows; ++row) {
        for (int column = 0; column < _positionsColumns; ++column) {
            _boardPositions[static_cast<std::size_t>(row * _positionsColumns + column)] = {
                bottomLeft.x + cellSize.x * static_cast<float>(column),
                topRight.y - cellSize.y * static_cast<float>(row), 0.0f};
        }
    }
}

// A new game clears the saved grid and fills the board at once. A continued game only gets an
// empty live grid here; its blocks come from RestoreSavedBoard. With updateSavedData true the
// saved cells are overwritten with zeros, so a game that is to be restored must pass false.
void BoardData::InitBoard(bool isNewGame, bool updateSavedData, int startFromValue) {
    _nrOfInstantiatedBlocksOnColumn.assign(static_cast<std::size_t>(Columns()), 0);
    if (isNewGame) {
        ResetBoardData();
    } else {
        CheckSavedData();
    }
    InitBoard(Rows(), Columns(), updateSavedData);
    if (isNewGame) {
        FillTheEntireBoard(startFromValue);
    }
}

void BoardData::InitBoard(int rows, int columns, bool updateSavedData) {
    // Retired powers belong to the board they were queued on; the queue is not saved either.
    _valuesToRemove.clear();
    _columnsToCheck.clear();
    _gridRows = rows;
    _gridColumns = columns;
    _boardData.assign(static_cast<std::size_t>(rows * columns), {});
    // The saved status must exist before the loop below, which may write to it.
    if (!_boardDataVariable->Value()) {
        _boardDataVariable->SetValue(BoardStatus{BoardStatus::ZeroGrid(Rows(), Columns())});
    }
    for (int column = 0; column < columns; ++column) {
        for (int row = rows - 1; row >= 0; --row) {
            UpdateBlockValue(nullptr, row, column, updateSavedData);
        }
    }
}

// Replaces only the grid of an existing status, and does not serialize it; that is left to later
// cell updates.
void BoardData::ResetBoardData() {
    std::optional<BoardStatus>& saved = _boardDataVariable->ValueForEdit();
    if (!saved) {
        saved.emplace();
    }
    saved->Data = BoardStatus::ZeroGrid(Rows(), Columns());
}

// A saved grid of another size is discarded for an empty one; its cells are not carried over.
void BoardData::CheckSavedData() {
    const std::optional<BoardStatus>& saved = _boardDataVariable->Value();
    if (!saved || !saved->Data) {
        CoreLogger::Warn("BoardDataVariable not initialized - initializing now");
        ResetBoardData();
    } else if (!saved->HasGridOfSize(Rows(), Columns())) {
        CoreLogger::Warn(
            "BoardDataVariable - saved data has different number of rows / columns - updating saved data");
        ResetBoardData();
    }
}

// Leaves the board empty in both the live and the saved grid, since nothing is filled here.
void BoardData::TutorialInitBoardData() {
    ResetBoardData();
    InitBoard(Rows(), Columns(), true);
}

// Guarantees a grid of Rows() by Columns(), so callers may dereference Data and index it directly.
// The reference points into the variable itself, so edits through it change the saved status.
BoardStatus& BoardData::SavedStatusWithGrid() {
    std::optional<BoardStatus>& saved = _boardDataVariable->ValueForEdit();
    if (!saved || !saved->HasGridOfSize(Rows(), Columns())) {
        saved = BoardStatus{BoardStatus::ZeroGrid(Rows(), Columns())};
    }
    return *saved;
}

// Power and decoration are read from the block, so both must be set on it before this call. A null
// block empties the cell.
void BoardData::UpdateBlockValue(Cell::BoardBlock* block, int row, int column, bool updateSavedData) {
    if (!InGrid(row, column)) {
        return;
    }
    GridCell(row, column).UpdateBlockValue(block);
    // The live grid can be built with other dimensions than Rows() and Columns(), which size the
    // saved one; a cell beyond the saved grid stays live only.
    if (!updateSavedData || row >= Rows() || column >= Columns()) {
        return;
    }
    BoardStatus& saved = SavedStatusWithGrid();
    (*saved.Data)[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = {
        block != nullptr ? block->PowerOfTwo() : 0, row, column,
        block != nullptr && block->HasEpicRaceDecoration()};
    _boardDataVariable->ForceSerialize();
}

// Needs the live grid and the positions in place. Each saved block is put straight into its cell
// without a fall, and cells saved as empty are then refilled from above.
void BoardData::RestoreSavedBoard() {
    const std::optional<BoardStatus>& saved = _boardDataVariable->Value();
    if (!saved || !saved->Data) {
        return;
    }
    // The walk rewrites the saved cells it reads.
    const BoardStatus::Grid grid = *saved->Data;
    for (std::size_t row = 0; row < grid.size(); ++row) {
        for (std::size_t column = 0; column < grid[row].size(); ++column) {
            const BlockInternalData& cell = grid[row][column];
            const int r = static_cast<int>(row);
            const int c = static_cast<int>(column);
            if (cell.PowerOfTwo <= 0) {
                UpdateBlockValue(nullptr, r, c, true);
                continue;
            }
            const engine::Vector3 position = CellPosition(r, c);
            Cell::BoardBlock& block = CreateNewBlockAtPosition(position.x, position.y);
            block.UpdateDetails(cell.PowerOfTwo, cell.Row, cell.Column);
            // Comes before UpdateBlockValue, which would otherwise save the cell without its
            // decoration.
            block.SetEpicRaceDecorationStatus(cell.HasEpicRaceDecoration);
            UpdateBlockValue(&block, r, c, true);
        }
    }
    // The -1 means no start value, so every new block gets a drawn power.
    if (const std::vector<int> gaps = ColumnsWithEmptyCells(); !gaps.empty()) {
        FillTheBoard(gaps, -1, {});
    }
}

// Takes a block from the pool and sets it up, but does not enter it in the grid; the caller does
// that. The spacing is taken off the cell size on both axes: a cell of 100 with spacing 8 gives a
// block of 92.
Cell::BoardBlock& BoardData::CreateNewBlockAtPosition(float x, float y) {
    Cell::BoardBlock& block = _poolsController->GetBoardBlock();
    block.SetReferences(_poolsController, _referencesKeeper->BlocksContainerRectTransform(),
                        _referencesKeeper->SelectedBlocksContainerRectTransform(), _onClickOnBlockCallback);
    const float spacing = _referencesKeeper->ColumnsSpacing();
    block.Init({x, y}, {_cellSize.x - spacing, _cellSize.y - spacing},
               _referencesKeeper->BlocksContainerRectTransform(),
               _referencesKeeper->BlockConnectionsRectTransform());
    return block;
}

engine::Vector2 BoardData::CreateBlockWithDetails(int row, int column, int powerOfTwo) {
    const engine::Vector3 position = CellPosition(row, column);
    Cell::BoardBlock& block = CreateNewBlockAtPosition(position.x, position.y);
    block.UpdateDetails(powerOfTwo, row, column);
    UpdateBlockValue(&block, row, column, true);
    return block.WorldPosition();
}

// The block goes back to the pool before its cell is cleared, because the cell holds the pointer
// needed to reach it.
void BoardData::ResetBoard(bool updateSavedData) {
    for (int row = Rows() - 1; row >= 0; --row) {
        for (int column = 0; column < Columns(); ++column) {
            if (!InGrid(row, column) || GridCell(row, column).Block == nullptr) {
                continue;
            }
            GridCell(row, column).Block->Repool();
            UpdateBlockValue(nullptr, row, column, updateSavedData);
        }
    }
}

// Outside the grid the answer is -1, which differs from the 0 of an empty cell, so the edge does
// not match a neighbour by accident.
int BoardData::GetValueAtPosition(int row, int column) const {
    return InGrid(row, column) ? GridCell(row, column).Value : -1;
}

// Needs no edge cases, as GetValueAtPosition answers -1 off the grid. For a 3 at [0, 0], five of
// the eight offsets give -1 and only [0, 1], [1, 0] and [1, 1] can match.
bool BoardData::CanMergeWithNeighbors(int row, int column) const {
    if (!InGrid(row, column)) {
        return false;
    }
    const int value = GridCell(row, column).Value;
    for (const Offset offset : kMergeNeighbours) {
        if (GetValueAtPosition(row + offset.row, column + offset.column) == value) {
            return true;
        }
    }
    return false;
}

bool BoardData::HasAvailableMoves() const {
    for (int row = 0; row < _gridRows; ++row) {
        for (int column = 0; column < _gridColumns; ++column) {
            if (CanMergeWithNeighbors(row, column)) {
                return true;
            }
        }
    }
    return false;
}

// Nothing means an invalid position, while an empty list means no neighbour matched. Ask for a
// power above 0: empty cells have value 0 and would put null pointers in the list.
std::optional<std::vector<Cell::BoardBlock*>> BoardData::GetNeighborsWithValue(int row, int column,
                                                                               int value) const {
    if (!InGrid(row, column)) {
        CoreLogger::Error("Trying to get neighbors for invalid position: [" + std::to_string(row) + ", " +
                          std::to_string(column) + "]");
        return std::nullopt;
    }
    std::vector<Cell::BoardBlock*> neighbours;
    for (int rowOffset = -1; rowOffset <= 1; ++rowOffset) {
        for (int columnOffset = -1; columnOffset <= 1; ++columnOffset) {
            const int r = row + rowOffset;
            const int c = column + columnOffset;
            if ((rowOffset != 0 || columnOffset != 0) && InGrid(r, c) && GridCell(r, c).Value == value) {
                neighbours.push_back(GridCell(r, c).Block);
            }
        }
    }
    return neighbours;
}

std::vector<int> BoardData::ColumnsWithEmptyCells() const {
    std::vector<int> columns;
    for (int column = 0; column < _gridColumns; ++column) {
        for (int row = 0; row < _gridRows; ++row) {
            if (GridCell(row, column).Block == nullptr) {
                columns.push_back(column);
                // One gap is enough; stopping here lists the column once.
                break;
            }
        }
    }
    return columns;
}

int BoardData::GetAllowedValue(int value) const {
    return _boardDataAvailablePicks.GetAllowedValue(value);
}

void BoardData::UpdateAvailablePicks(int maxPowerOfTwo) {
    _boardDataAvailablePicks.UpdateAvailablePicks(maxPowerOfTwo);
}

void BoardData::UpdateAddedPick(int maxPowerOfTwo, std::optional<int>& addedPick) {
    _boardDataAvailablePicks.UpdateAddedPick(maxPowerOfTwo, addedPick);
}

// A power present in oldMin after the call is queued. Its blocks stay on the board until
// StartReplacingValues takes them off.
void BoardData::UpdateRemovedPick(int maxPowerOfTwo, std::optional<int>& oldMin, std::optional<int>& newMin) {
    _boardDataAvailablePicks.UpdateRemovedPick(maxPowerOfTwo, oldMin, newMin);
    if (oldMin) {
        _valuesToRemove.push_back(*oldMin);
    }
}

// Keeps each column once, as several blocks of a merge may share it.
void BoardData::AddColumnToCheck(int column) {
    if (std::ranges::find(_columnsToCheck, column) == _columnsToCheck.end()) {
        _columnsToCheck.push_back(column);
    }
}

void BoardData::ReportMergedRaceDecoration(Cell::BoardBlock& block) {
    if (!block.HasEpicRaceDecoration()) {
        return;
    }
    if (_mergeBlockWithEpicRaceDecorationEvent != nullptr) {
        _mergeBlockWithEpicRaceDecorationEvent->Invoke(block.WorldPosition());
    }
    // Cleared after the event, so the same decoration is not counted again.
    block.SetHasEpicRaceDecoration(false);
}

// The last block survives with mergedValue and the others are consumed. For blocks at [2, 0], [2,
// 1] and [1, 1], the first two cells are emptied, columns 0 and 1 are noted for refilling, and the
// block at [1, 1] takes the new value. An empty list skips to the delayed step, so onCompletion
// still runs.
void BoardData::HandleMerge(const std::vector<Cell::BoardBlock*>& mergedCells, int mergedValue,
                            CompletionCallback onCompletion, bool tutorialActive) {
    _columnsToCheck.clear();
    if (!mergedCells.empty()) {
        std::vector<engine::Vector3> positions;
        positions.reserve(mergedCells.size());
        // All positions are collected before the first explosion, since each consumed block is
        // given the whole path.
        for (const Cell::BoardBlock* block : mergedCells) {
            positions.push_back(block->LocalPosition());
        }
        std::vector<std::pair<int, int>> consumedCells;
        const std::size_t last = mergedCells.size() - 1;
        for (std::size_t index = 0; index < last; ++index) {
            Cell::BoardBlock& block = *mergedCells[index];
            block.ExplodeForMerge(positions, static_cast<int>(index), mergedValue);
            AddColumnToCheck(block.Column());
            // Only the live cell is emptied now; the saved one waits for the callback below.
            UpdateBlockValue(nullptr, block.Row(), block.Column(), false);
            consumedCells.emplace_back(block.Row(), block.Column());
            ReportMergedRaceDecoration(block);
        }
        Cell::BoardBlock& merged = *mergedCells[last];
        // Runs before the callback saves this block, so the counted decoration is not written back
        // with it.
        ReportMergedRaceDecoration(merged);
        merged.ExplodeAndUpdateValue(
            static_cast<int>(last), mergedValue, [this, &merged, consumedCells = std::move(consumedCells)] {
                // The saved board takes the merge as a whole: were the consumed cells left
                // in it until the refill, a game continued from here would get them back
                // beside the merged block. A continued game refills the gaps instead.
                for (const auto& [row, column] : consumedCells) {
                    // A cell that has received a new block in the meantime is left alone, or that
                    // block would be erased from the grid.
                    if (InGrid(row, column) && GridCell(row, column).Block == nullptr) {
                        UpdateBlockValue(nullptr, row, column, true);
                    }
                }
                // Copies the survivor's power again, as the cell still holds the value from before
                // the merge.
                UpdateBlockValue(&merged, merged.Row(), merged.Column(), true);
            });
    }
    _boardController->Invoke(
        [this, onCompletion = std::move(onCompletion), tutorialActive] {
            // The list is empty when no block was consumed, and a tutorial gets no refill; either
            // way only the completion is called.
            if (_columnsToCheck.empty() || tutorialActive) {
                if (onCompletion) {
                    onCompletion();
                }
                return;
            }
            FillTheBoard(_columnsToCheck, -1, onCompletion);
        },
        kRefillDelayAfterMerge);
}

// Searches upwards from startRow and passes over blocks already chosen to move. foundRow is
// written only on success, and a startRow of -1 finds nothing.
Cell::BoardBlock* BoardData::GetFirstNotEmptyBlockOnColumn(int column, int startRow, int& foundRow) const {
    for (int row = startRow; row >= 0; --row) {
        Cell::BoardBlock* block = GridCell(row, column).Block;
        if (block != nullptr && !block->SelectedToMove()) {
            foundRow = row;
            return block;
        }
    }
    return nullptr;
}

// Stacks the new blocks of one fill above each other: with a cell height of 100 and two already
// made in this column, the third starts 200 above the spawn position. FillTheBoard does the
// counting.
Cell::BoardBlock& BoardData::CreateNewBlock(int column) {
    engine::Vector2 spawn;
    int count = 0;
    if (column >= 0 && static_cast<std::size_t>(column) < _spawnPositions.size()) {
        spawn = _spawnPositions[static_cast<std::size_t>(column)];
        count = _nrOfInstantiatedBlocksOnColumn[static_cast<std::size_t>(column)];
    } else {
        CoreLogger::Error("Invalid spawn positions or requested column");
    }
    return CreateNewBlockAtPosition(spawn.x, spawn.y + _cellSize.y * static_cast<float>(count));
}

void BoardData::SetDestinationForBlock(Cell::BoardBlock& block, int row, int column, bool withDelay) {
    block.UpdateDetails(row, column);
    // Lower rows start first: on 5 rows, row 4 waits one _moveDelay and row 0 waits five.
    const float delay = withDelay ? _moveDelay * static_cast<float>(Rows() - row) : 0.0f;
    const engine::Vector3 target = CellPosition(row, column);
    const float distance = engine::Vector2::Distance(target.XY(), block.LocalPosition().XY());
    // Duration grows with distance, so blocks fall at the same average speed: 200 on a board 500
    // high takes 0.4 of _moveDuration. A height of zero gives an instant move instead of a
    // division by zero.
    const float duration = _boardHeight > 0.0f ? distance / _boardHeight * _moveDuration : 0.0f;
    block.MoveToPosition(target, duration, delay, 0.0f, {});
}

// Walks each column from the bottom up, pulling the nearest block above into each gap and creating
// one when none is left. In a column of four with blocks in rows 0 and 2, the block in row 2 drops
// to row 3, the one in row 0 drops to row 2, and rows 1 and 0 get new blocks.
void BoardData::FillTheBoard(const std::vector<int>& columnsToCheck, int startFromValue,
                             CompletionCallback onCompletion) {
    // The caller may pass the board's own list, which a completion may refill.
    const std::vector<int> columns = columnsToCheck;
    // Starts the stacking in CreateNewBlock afresh for this fill.
    _nrOfInstantiatedBlocksOnColumn.assign(static_cast<std::size_t>(Columns()), 0);
    const int midRow = static_cast<int>(static_cast<float>(Rows()) * 0.5f);
    const int midColumn = static_cast<int>(static_cast<float>(Columns()) * 0.5f);
    for (const int column : columns) {
        if (!InGrid(0, column)) {
            continue;
        }
        for (int row = _gridRows - 1; row >= 0; --row) {
            if (GridCell(row, column).Block != nullptr) {
                continue;
            }
            int foundRow = -1;
            if (Cell::BoardBlock* above = GetFirstNotEmptyBlockOnColumn(column, row - 1, foundRow)) {
                above->SetSelectedToMove(true);
                SetDestinationForBlock(*above, row, column, true);
                // The old cell is cleared before the new one is set, so the grid saved between the
                // two calls does not hold the block twice.
                UpdateBlockValue(nullptr, foundRow, column, true);
                UpdateBlockValue(above, row, column, true);
                continue;
            }
            Cell::BoardBlock& block = CreateNewBlock(column);
            const int drawn = _boardDataAvailablePicks.GenerateNewValue();
            // The start value applies only when the middle cell receives a new block, not one that
            // fell into it. On a 5 by 5 board that is [2, 2].
            const bool startCell = startFromValue > 0 && row == midRow && column == midColumn;
            block.UpdateDetails(startCell ? startFromValue : drawn, row, column);
            SetDestinationForBlock(block, row, column, true);
            UpdateBlockValue(&block, row, column, true);
            // Raised after the block is placed, so the next one in this column spawns a cell
            // higher.
            ++_nrOfInstantiatedBlocksOnColumn[static_cast<std::size_t>(column)];
        }
    }
    _boardDataVariable->ForceSerialize();
    // Called once the cells are assigned; it does not wait for the blocks to finish moving.
    if (onCompletion) {
        onCompletion();
    }
}

void BoardData::FillTheEntireBoard(int startFromValue) {
    std::vector<int> columns(static_cast<std::size_t>(Columns()));
    for (int column = 0; column < Columns(); ++column) {
        columns[static_cast<std::size_t>(column)] = column;
    }
    FillTheBoard(columns, startFromValue, {});
}

// Takes every block with a retired power off the board and refills its column later. Unlike a
// merge, the emptied cells are saved at once.
void BoardData::StartReplacingValues(CompletionCallback onCompletion) {
    _columnsToCheck.clear();
    for (int row = 0; row < _gridRows; ++row) {
        for (int column = 0; column < _gridColumns; ++column) {
            Cell::BoardBlock* block = GridCell(row, column).Block;
            if (block == nullptr ||
                std::ranges::find(_valuesToRemove, block->PowerOfTwo()) == _valuesToRemove.end()) {
                continue;
            }
            block->OnRemoveValueFromTheBoard();
            UpdateBlockValue(nullptr, row, column, true);
            AddColumnToCheck(column);
        }
    }
    // Cleared only after the whole grid is searched, and then so that a later call does not remove
    // these powers again.
    _valuesToRemove.clear();
    _boardController->Invoke(
        [this, onCompletion = std::move(onCompletion)] { FillTheBoard(_columnsToCheck, -1, onCompletion); },
        kRefillDelayAfterRemoval);
}

// Changes the flag on the block and in the saved cell together, leaving the saved power as it is.
void BoardData::SetEpicRaceDecorationStatus(int row, int column, bool status) {
    if (!InGrid(row, column)) {
        return;
    }
    Cell::BoardBlock* block = GridCell(row, column).Block;
    if (block == nullptr) {
        LogErrorInFirebase("Trying to set epic race decoration for a null block [" + std::to_string(row) +
                               ", " + std::to_string(column) + "]",
                           {});
        return;
    }
    block->SetHasEpicRaceDecoration(status);
    BoardStatus& saved = SavedStatusWithGrid();
    (*saved.Data)[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].HasEpicRaceDecoration =
        status;
    _boardDataVariable->ForceSerialize();
}

void BoardData::HandleEpicRaceEnded() {
    for (int row = 0; row < _gridRows; ++row) {
        for (int column = 0; column < _gridColumns; ++column) {
            const Cell::BoardBlock* block = GridCell(row, column).Block;
            if (block != nullptr && block->HasEpicRaceDecoration()) {
                // Goes through the setter so that the saved cell loses its decoration too.
                SetEpicRaceDecorationStatus(row, column, false);
            }
        }
    }
}

std::vector<Cell::BoardBlock*> BoardData::GetEligibleBlocksForEpicRacesDecorations() const {
    std::vector<Cell::BoardBlock*> blocks;
    for (int row = 0; row < _gridRows; ++row) {
        for (int column = 0; column < _gridColumns; ++column) {
            Cell::BoardBlock* block = GridCell(row, column).Block;
            if (block != nullptr && !block->HasEpicRaceDecoration()) {
                blocks.push_back(block);
            }
        }
    }
    return blocks;
}

// Searches outwards from the middle, so blocks in rows near the centre come first. It reaches half
// the rows and a quarter of the columns each way: on 8 rows and 5 columns, rows 0 to 8 and columns
// 1 to 3, with row 8 rejected as outside the grid.
std::vector<Cell::BoardBlock*> BoardData::GetPossibleStartPoints() const {
    std::vector<Cell::BoardBlock*> points;
    const int midRow = Rows() / 2;
    const int midColumn = Columns() / 2;
    const auto consider = [&](int row, int column) {
        if (!CanMergeWithNeighbors(row, column)) {
            return;
        }
        Cell::BoardBlock* block = GridCell(row, column).Block;
        // Two adjacent empty cells match each other as 0 and 0, so the null test keeps them out.
        // The search drops repeats, which arise when i or k is 0 and the four calls coincide.
        if (block != nullptr && std::ranges::find(points, block) == points.end()) {
            points.push_back(block);
        }
    };
    for (int i = 0; i <= Rows() / 2; ++i) {
        for (int k = 0; k <= Columns() / 4; ++k) {
            consider(midRow + i, midColumn + k);
            consider(midRow + i, midColumn - k);
            consider(midRow - i, midColumn - k);
            consider(midRow - i, midColumn + k);
        }
    }
    return points;
}

// Adds the serialized board to the message, so the state at the time of the error can be seen in
// the report.
void BoardData::LogErrorInFirebase(std::string_view errorMessage, std::string_view exceptionMessage) {
    try {
        std::string line = "BOARD_DATA - errorMessage: " + std::string(errorMessage);
        if (!exceptionMessage.empty()) {
            line += ", exception: " + std::string(exceptionMessage);
        }
        line += ", boardDataVariable: " + _boardDataVariable->Serialized_Save();
        if (_crashReporting != nullptr) {
            _crashReporting->Log(std::move(line));
        }
    } catch (...) { // NOLINT(bugprone-empty-catch): a report must never break the board
    }
}

// The pointer leads into the live grid and becomes invalid when InitBoard rebuilds it; null means
// outside the grid.
const BoardData::BlockData* BoardData::CellAt(int row, int column) const {
    return InGrid(row, column) ? &GridCell(row, column) : nullptr;
}

engine::Vector3 BoardData::CellPosition(int row, int column) const {
    // Checked against the stored dimensions of the position table, which is built separately from
    // the live grid.
    if (row < 0 || row >= _positionsRows || column < 0 || column >= _positionsColumns) {
        return {};
    }
    return _boardPositions[static_cast<std::size_t>(row * _positionsColumns + column)];
}

} // namespace Kestrion::Tallyworks::Board::Data
