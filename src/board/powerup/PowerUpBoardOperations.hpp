#pragma once

#include "board/data/BlockInternalData.hpp"
#include "engine/Callback.hpp"

#include <vector>

namespace Kestrion::Tallyworks::Board {
class BoardController;
}
namespace Kestrion::Tallyworks::Board::Cell {
class BoardBlock;
}

namespace Kestrion::Tallyworks::Board::PowerUp {

// What the power-ups do to the board controller's grid, outside the chain rules: the grid
// and the saved board are final before any block finishes moving.
class PowerUpBoardOperations {
public:
    using CompletionCallback = engine::Callback<void()>;

    // The hammer's removal waits for the block's shine before the column falls.
    static constexpr float kRefillDelay = 0.4f;
    // The swap's completion, while the two blocks still move.
    static constexpr float kSwapCompletionDelay = 0.3f;

    // Empties the blocks' cells and refills their columns once, so the completion runs
    // once however many blocks go. Score, highest block and statistics stay.
    static void DestroyBlocksAndProcessBoard(BoardController& boardController,
                                             const std::vector<Cell::BoardBlock*>& blocks,
                                             CompletionCallback onCompletion);
    // Exchanges the blocks of exactly two cells; nothing merges and nothing refills.
    static void SwapCellsAndProcessBoardData(BoardController& boardController,
                                             const std::vector<BlockInternalData>& cells,
                                             CompletionCallback onFinishProcessingPowerUp);
};

} // namespace Kestrion::Tallyworks::Board::PowerUp
