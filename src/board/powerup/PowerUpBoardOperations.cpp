/*
 * Changes the grid for block removal and for the swap, then schedules what follows through the
 * controller's delayed Invoke. Both operations write the grid at once and leave the completion for
 * later, so callers must not count on it when they return. Removal ends in one refill over the
 * touched columns; a swap just waits and reports.
 */
#include "board/powerup/PowerUpBoardOperations.hpp"

#include "board/BoardController.hpp"
#include "board/BoardReferencesKeeper.hpp"
#include "board/cell/BoardBlock.hpp"
#include "board/cell/MergeBlockWithEpicRaceDecorationEvent.hpp"
#include "framework/logging/LogChannel.hpp"

#include <algorithm>

namespace Kestrion::Tallyworks::Board::PowerUp {

void PowerUpBoardOperations::DestroyBlocksAndProcessBoard(BoardController& boardController,
                                                          const std::vector<Cell::BoardBlock*>& blocks,
                                                          CompletionCallback onCompletion) {
    Data::BoardData& board = boardController.BoardData();
    const BoardReferencesKeeper* keeper = boardController.ReferencesKeeper();
    std::vector<int> columnsToCheck;
    for (Cell::BoardBlock* block : blocks) {
        if (block == nullptr) {
            continue;
        }
        // The event carries the block's position, so it is raised while the block is still on the
        // board.
        if (block->HasEpicRaceDecoration()) {
            if (keeper != nullptr && keeper->MergeBlockWithEpicRaceDecorationEvent() != nullptr) {
                keeper->MergeBlockWithEpicRaceDecorationEvent()->Invoke(block->WorldPosition());
            }
            block->SetHasEpicRaceDecoration(false);
        }
        // Row and column are read before the block is told of its removal, so the cell to empty
        // does not depend on what that call changes.
        const int row = block->Row();
        const int column = block->Column();
        block->OnRemoveValueFromTheBoard();
        board.UpdateBlockValue(nullptr, row, column, true);
        // Blocks in columns 2, 4 and 2 leave {2, 4}, so a shared column is listed once.
        if (std::find(columnsToCheck.begin(), columnsToCheck.end(), column) == columnsToCheck.end()) {
            columnsToCheck.push_back(column);
        }
    }
    // With no blocks, or just null ones, no refill is scheduled and the completion does not run.
    if (columnsToCheck.empty()) {
        return;
    }
    // One refill for the whole removal: a refill per block would fall the same columns
    // again and run the completion, and with it the game-over check, once per block.
    boardController.Invoke(
        [&board, columnsToCheck = std::move(columnsToCheck), onCompletion = std::move(onCompletion)] {
            board.FillTheBoard(columnsToCheck, -1, onCompletion);
        },
        kRefillDelay);
}

void PowerUpBoardOperations::SwapCellsAndProcessBoardData(BoardController& boardController,
                                                          const std::vector<BlockInternalData>& cells,
                                                          CompletionCallback onFinishProcessingPowerUp) {
    if (cells.size() != 2) {
        CoreLogger::Error("Required number of blocks to swap is 2!");
        return;
    }
    Data::BoardData& board = boardController.BoardData();
    const BlockInternalData& first = cells[0];
    const BlockInternalData& second = cells[1];
    // Both blocks are looked up before the grid is written, since the first write replaces the
    // content of one of these cells.
    const Data::BoardData::BlockData* firstCell = board.CellAt(first.Row, first.Column);
    const Data::BoardData::BlockData* secondCell = board.CellAt(second.Row, second.Column);
    Cell::BoardBlock* a = firstCell != nullptr ? firstCell->Block : nullptr;
    Cell::BoardBlock* b = secondCell != nullptr ? secondCell->Block : nullptr;
    // A missing or empty cell stops the swap before anything has changed.
    if (a == nullptr || b == nullptr) {
        CoreLogger::Error("Required number of blocks to swap is 2!");
        return;
    }
    // With first at (0, 1) and second at (3, 1), a goes to (3, 1) and b to (0, 1).
    a->OnSwapWithBlock(*b, second.Row, second.Column);
    b->OnSwapWithBlock(*a, first.Row, first.Column);
    board.UpdateBlockValue(a, second.Row, second.Column, true);
    board.UpdateBlockValue(b, first.Row, first.Column, true);
    boardController.Invoke(
        [onFinishProcessingPowerUp = std::move(onFinishProcessingPowerUp)] {
            if (onFinishProcessingPowerUp) {
                onFinishProcessingPowerUp();
            }
        },
        kSwapCompletionDelay);
}

} // namespace Kestrion::Tallyworks::Board::PowerUp
