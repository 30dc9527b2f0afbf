#include "board/data/BoardData.hpp"

#include "board/BoardController.hpp"
#include "board/BoardReferencesKeeper.hpp"
#include "board/cell/BlockVisualsHelper.hpp"
#include "board/cell/BoardBlock.hpp"
#include "board/data/BoardDataVariable.hpp"
#include "board/effects/PoolsController.hpp"
#include "engine/Log.hpp"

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

void BoardData::BlockData::UpdateBlockValue(Cell::BoardBlock* block) {
    Block = block;
    Value = block != nullptr ? block->PowerOfTwo() : 0;
}

void BoardData::SetReferences(BoardController& boardController, BoardReferencesKeeper& referencesKeeper,
                              float moveDuration, float moveDelay, float boardHeight,
                              ClickCallback onClickOnBlock) {
    _boardController = &boardController;
    _referencesKeeper = &referencesKeeper;
    Cell::BlockVisualsHelper::Init(referencesKeeper);
    _boardDataVariable = referencesKeeper.BoardData();
    _boardSettings = referencesKeeper.BoardSettings()->UsableValue();
    _poolsController = &boardController.PoolsController();
    _onClickOnBlockCallback = std::move(onClickOnBlock);
    _moveDuration = moveDuration;
    _moveDelay = moveDelay;
    _boardHeight = boardHeight;
}

void BoardData::InitSpawnPositions(engine::Vector2 bottomLeft, engine::Vector2 topRight,
                                   engine::Vector2 cellSize) {
    _cellSize = cellSize;
    _spawnPositions.clear();
    for (int column = 0; column < Columns(); ++column) {
        _spawnPositions.push_back(
            {bottomLeft.x + cellSize.x * static_cast<float>(column), topRight.y + cellSize.y});
    }
}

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
    _gridRows = rows;
    _gridColumns = columns;
    _boardData.assign(static_cast<std::size_t>(rows * columns), {});
    if (!_boardDataVariable->Value()) {
        _boardDataVariable->SetValue(BoardStatus{BoardStatus::ZeroGrid(Rows(), Columns())});
    }
    for (int column = 0; column < columns; ++column) {
        for (int row = rows - 1; row >= 0; --row) {
            UpdateBlockValue(nullptr, row, column, updateSavedData);
        }
    }
}

void BoardData::ResetBoardData() {
    std::optional<BoardStatus>& saved = _boardDataVariable->ValueForEdit();
    if (!saved) {
        saved.emplace();
    }
    saved->Data = BoardStatus::ZeroGrid(Rows(), Columns());
}

void BoardData::CheckSavedData() {
    const std::optional<BoardStatus>& saved = _boardDataVariable->Value();
    if (!saved || !saved->Data) {
        engine::LogMessage(engine::LogSeverity::Warning,
                           "BoardDataVariable not initialized - initializing now");
        ResetBoardData();
    } else if (!saved->HasGridOfSize(Rows(), Columns())) {
        engine::LogMessage(
            engine::LogSeverity::Warning,
            "BoardDataVariable - saved data has different number of rows / columns - updating saved data");
        ResetBoardData();
    }
}

void BoardData::TutorialInitBoardData() {
    ResetBoardData();
    InitBoard(Rows(), Columns(), true);
}

BoardStatus& BoardData::SavedStatusWithGrid() {
    std::optional<BoardStatus>& saved = _boardDataVariable->ValueForEdit();
    if (!saved || !saved->HasGridOfSize(Rows(), Columns())) {
        saved = BoardStatus{BoardStatus::ZeroGrid(Rows(), Columns())};
    }
    return *saved;
}

void BoardData::UpdateBlockValue(Cell::BoardBlock* block, int row, int column, bool updateSavedData) {
    if (!InGrid(row, column)) {
        return;
    }
    GridCell(row, column).UpdateBlockValue(block);
    if (!updateSavedData || row >= Rows() || column >= Columns()) {
        return;
    }
    BoardStatus& saved = SavedStatusWithGrid();
    (*saved.Data)[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = {
        block != nullptr ? block->PowerOfTwo() : 0, row, column,
        block != nullptr && block->HasEpicRaceDecoration()};
    _boardDataVariable->ForceSerialize();
}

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
            block.SetEpicRaceDecorationStatus(cell.HasEpicRaceDecoration);
            UpdateBlockValue(&block, r, c, true);
        }
    }
}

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

int BoardData::GetValueAtPosition(int row, int column) const {
    return InGrid(row, column) ? GridCell(row, column).Value : -1;
}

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

std::optional<std::vector<Cell::BoardBlock*>> BoardData::GetNeighborsWithValue(int row, int column,
                                                                               int value) const {
    if (!InGrid(row, column)) {
        engine::LogMessage(engine::LogSeverity::Error, "Trying to get neighbors for invalid position: [" +
                                                           std::to_string(row) + ", " +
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
                break;
            }
        }
    }
    return columns;
}

void BoardData::FillTheEntireBoard(int /*startFromValue*/) {}

const BoardData::BlockData* BoardData::CellAt(int row, int column) const {
    return InGrid(row, column) ? &GridCell(row, column) : nullptr;
}

engine::Vector3 BoardData::CellPosition(int row, int column) const {
    if (row < 0 || row >= _positionsRows || column < 0 || column >= _positionsColumns) {
        return {};
    }
    return _boardPositions[static_cast<std::size_t>(row * _positionsColumns + column)];
}

} // namespace Kestrion::Tallyworks::Board::Data
