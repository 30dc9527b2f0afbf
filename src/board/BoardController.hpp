#pragma once

#include "board/effects/PoolsController.hpp"
#include "engine/Component.hpp"

namespace Kestrion::Tallyworks::Board {

// The component that runs the game in progress. For now it only owns what the board
// model takes from it; the game flow is to come.
class BoardController : public engine::Component {
public:
    Pools::PoolsController& PoolsController() { return _poolsController; }

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    Pools::PoolsController _poolsController;
};

} // namespace Kestrion::Tallyworks::Board
