#pragma once

#include "board/cell/BoardBlock.hpp"
#include "engine/Component.hpp"
#include "framework/pools/ComponentPool.hpp"

#include <utility>

namespace app {

// Holds the scene's pool of block views, so that the pool goes with the objects it hands
// out when the scene is torn down.
class BoardBlocksPool : public engine::Component {
public:
    explicit BoardBlocksPool(engine::Prefab blockPrefab) : _pool(std::move(blockPrefab), kExtendAmount) {}

    ComponentPool<Kestrion::Tallyworks::Board::Cell::BoardBlock>& Pool() { return _pool; }

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    // When the pool runs dry it grows by about a refill's worth at once.
    static constexpr int kExtendAmount = 12;

    ComponentPool<Kestrion::Tallyworks::Board::Cell::BoardBlock> _pool;
};

} // namespace app
