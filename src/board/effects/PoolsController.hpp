#pragma once

#include "framework/pools/ComponentPool.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}
namespace Kestrion::Tallyworks {
class SimpleLightningBoltAnimation;
class CollectLightningBolParticle;
} // namespace Kestrion::Tallyworks
namespace Kestrion::Tallyworks::Board {
class BoardReferencesKeeper;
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

namespace Kestrion::Tallyworks::Pools {

// The board's pools of short-lived views, made ahead when the board starts, and what each
// has handed out. Idle objects wait far off screen under named parents.
class PoolsController {
public:
    static constexpr const char* kPoolsParentName = "[OBJECT POOLS]";
    static constexpr float kOffScreenY = -10000.0f;

    // Takes the pools the keeper holds (a missing one is skipped), creates their parents
    // and fills them. Pools already set up by an earlier call are kept as they are.
    void Init(const Board::BoardReferencesKeeper& referencesKeeper);

    Board::Cell::BoardBlock& GetBoardBlock();
    void RepoolBlock(Board::Cell::BoardBlock& block);
    // Blocks only draw chain lines where the scene gave a connector pool.
    bool HasConnectors() const { return _connectors.pool != nullptr; }
    Board::Connector::BlockConnector& GetBlockConnector();
    void RepoolConnection(Board::Connector::BlockConnector& connection);
    // Blocks only burst where the scene gave an explosion pool.
    bool HasExplosionEffects() const { return _explosionEffects.pool != nullptr; }
    Board::Effects::BlockExplosionEffect& GetBlockExplosionEffect();
    void RepoolExplosionEffect(Board::Effects::BlockExplosionEffect& effect);
    Board::Effects::MergeBlockEffect& GetMergeEffect();
    void RepoolMergeBlockEffect(Board::Effects::MergeBlockEffect& effect);
    SimpleLightningBoltAnimation& GetLightningBolt();
    void RepoolLightningBolt(SimpleLightningBoltAnimation& effect);
    CollectLightningBolParticle& GetCollectLightningBoltEffect();
    void RepoolCollectLightningBoltEffect(CollectLightningBolParticle& effect);

    // Every block back through its own repool, then every bolt and bolt burst. Connectors,
    // explosions and texts in flight finish and return by themselves.
    void ClearBlocks();

    const std::vector<Board::Cell::BoardBlock*>& InstantiatedBlocks() const { return _boardBlocks.handedOut; }
    const std::vector<Board::Connector::BlockConnector*>& InstantiatedConnectors() const {
        return _connectors.handedOut;
    }
    const std::vector<Board::Effects::BlockExplosionEffect*>& InstantiatedExplosionEffects() const {
        return _explosionEffects.handedOut;
    }
    const std::vector<Board::Effects::MergeBlockEffect*>& InstantiatedMergeEffects() const {
        return _mergeEffects.handedOut;
    }
    const std::vector<SimpleLightningBoltAnimation*>& InstantiatedLightningBolts() const {
        return _lightningBolts.handedOut;
    }
    const std::vector<CollectLightningBolParticle*>& InstantiatedCollectLightningBolParticles() const {
        return _collectLightningBoltParticles.handedOut;
    }
    engine::SceneObject* PoolsParent() const { return _poolsParent; }

private:
    // One pool, the name of its parent, and what it has handed out.
    template <class T>
    struct Slot {
        Slot(const char* name, int ahead) : parentName(name), createdAhead(ahead) {}

        const char* parentName;
        int createdAhead;
        ComponentPool<T>* pool = nullptr;
        engine::SceneObject* parent = nullptr;
        std::vector<T*> handedOut;

        T& Get() {
            if (pool == nullptr) {
                throw std::logic_error(std::string("[PoolsController] - no pool for ") + parentName +
                                       "; Init was not called with one");
            }
            T& item = pool->GetObject();
            handedOut.push_back(&item);
            return item;
        }
        void Return(T& item) {
            const auto found = std::ranges::find(handedOut, &item);
            if (found != handedOut.end()) {
                handedOut.erase(found);
            }
            if (pool != nullptr) {
                pool->InsertObject(item);
            }
        }
    };

    template <class T>
    void InitializePool(Slot<T>& slot, ComponentPool<T>* pool);
    engine::SceneObject& CreateParent(engine::Scene& scene, const char* name,
                                      engine::SceneObject* container) const;

    Slot<Board::Cell::BoardBlock> _boardBlocks{"POOL - BOARD BLOCKS", 50};
    Slot<Board::Connector::BlockConnector> _connectors{"POOL - BLOCK CONNECTION LINES", 50};
    Slot<Board::Effects::BlockExplosionEffect> _explosionEffects{"POOL - BLOCK EXPLOSION EFFECTS", 15};
    Slot<Board::Effects::MergeBlockEffect> _mergeEffects{"POOL - MERGE BLOCK EFFECTS", 5};
    Slot<SimpleLightningBoltAnimation> _lightningBolts{"POOL - LIGHTNING BOLTS", 0};
    Slot<CollectLightningBolParticle> _collectLightningBoltParticles{"POOL - COLLECT LIGHTNING BOLTS", 0};
    engine::SceneObject* _poolsParent = nullptr;
};

} // namespace Kestrion::Tallyworks::Pools
