#include "board/effects/PoolsController.hpp"

#include "board/BoardReferencesKeeper.hpp"
#include "board/cell/BoardBlock.hpp"

#include <algorithm>
#include <stdexcept>

namespace Kestrion::Tallyworks::Pools {

void PoolsController::Init(const Board::BoardReferencesKeeper& referencesKeeper) {
    _boardBlocksPool = referencesKeeper.BoardBlocksPool();
}

Board::Cell::BoardBlock& PoolsController::GetBoardBlock() {
    if (_boardBlocksPool == nullptr) {
        throw std::logic_error("[PoolsController] - no block pool; Init was not called with one");
    }
    Board::Cell::BoardBlock& block = _boardBlocksPool->GetObject();
    _instantiatedBlocks.push_back(&block);
    return block;
}

void PoolsController::RepoolBlock(Board::Cell::BoardBlock& block) {
    const auto handedOut = std::ranges::find(_instantiatedBlocks, &block);
    if (handedOut != _instantiatedBlocks.end()) {
        _instantiatedBlocks.erase(handedOut);
    }
    if (_boardBlocksPool != nullptr) {
        _boardBlocksPool->InsertObject(block);
    }
}

} // namespace Kestrion::Tallyworks::Pools
