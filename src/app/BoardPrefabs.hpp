#pragma once

#include "framework/pools/ComponentPool.hpp"

namespace engine {
class Scene;
}
namespace Kestrion::Tallyworks::Board::Cell {
class BoardBlock;
}
namespace Kestrion::Tallyworks::Board::Connector {
class BlockConnector;
}
namespace Kestrion::Tallyworks::Board::Effects {
class BlockExplosionEffect;
class MergeBlockEffect;
} // namespace Kestrion::Tallyworks::Board::Effects

namespace app {

struct BoardAssets;
class TutorialAssets;

// The pools of the board's pooled views, owned by objects of the scene so that each pool
// goes with what it handed out when the scene is torn down.
struct BoardPools {
    ComponentPool<Kestrion::Tallyworks::Board::Cell::BoardBlock>* blocks = nullptr;
    ComponentPool<Kestrion::Tallyworks::Board::Connector::BlockConnector>* connectors = nullptr;
    ComponentPool<Kestrion::Tallyworks::Board::Effects::BlockExplosionEffect>* explosions = nullptr;
    ComponentPool<Kestrion::Tallyworks::Board::Effects::MergeBlockEffect>* floatingTexts = nullptr;
};

// The block views, chain lines, bursts and floating texts, with their looks; the block
// views dim by the guided first game's state.
BoardPools BuildBoardPools(engine::Scene& scene, BoardAssets& assets, TutorialAssets& tutorial);

} // namespace app
