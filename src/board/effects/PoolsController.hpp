#pragma once

#include "framework/pools/ComponentPool.hpp"

#include <vector>

namespace Kestrion::Tallyworks::Board {
class BoardReferencesKeeper;
}
namespace Kestrion::Tallyworks::Board::Cell {
class BoardBlock;
}

namespace Kestrion::Tallyworks::Pools {

// The board's pools of short-lived views. For now it serves the block pool only; the
// connector, effect and race pools are to come.
class PoolsController {
public:
    // Takes the block pool from the keeper; the pool must be initialised by its scene.
    void Init(const Board::BoardReferencesKeeper& referencesKeeper);

    // A block from the pool, counted as handed out until it comes back.
    Board::Cell::BoardBlock& GetBoardBlock();
    void RepoolBlock(Board::Cell::BoardBlock& block);
    const std::vector<Board::Cell::BoardBlock*>& InstantiatedBlocks() const { return _instantiatedBlocks; }

private:
    ComponentPool<Board::Cell::BoardBlock>* _boardBlocksPool = nullptr;
    std::vector<Board::Cell::BoardBlock*> _instantiatedBlocks;
};

} // namespace Kestrion::Tallyworks::Pools
