/*
 * Creates the scene parents of the board's view pools, fills the pools, and passes views out and
 * back. Init has to run before any getter, since a slot without a pool throws. Each slot lists a
 * view when it leaves and drops it when it returns, and ClearBlocks works from those lists to call
 * views back in.
 */
#include "board/effects/PoolsController.hpp"

#include "board/BoardReferencesKeeper.hpp"
#include "board/cell/BlockConnector.hpp"
#include "board/cell/BoardBlock.hpp"
#include "board/effects/BlockExplosionEffect.hpp"
#include "board/effects/CollectLightningBolParticle.hpp"
#include "board/effects/MergeBlockEffect.hpp"
#include "board/effects/SimpleLightningBoltAnimation.hpp"
#include "engine/Scene.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Kestrion::Tallyworks::Pools {

void PoolsController::Init(const Board::BoardReferencesKeeper& referencesKeeper) {
    // A later Init reuses this parent. It can still set up a pool that was missing the first time,
    // because that slot has no parent of its own yet.
    if (_poolsParent == nullptr) {
        _poolsParent = &CreateParent(referencesKeeper.Owner().GetScene(), kPoolsParentName,
                                     referencesKeeper.PoolsContainer());
    }
    InitializePool(_boardBlocks, referencesKeeper.BoardBlocksPool());
    InitializePool(_connectors, referencesKeeper.ConnectorsPool());
    InitializePool(_explosionEffects, referencesKeeper.ExplosionEffectPool());
    InitializePool(_mergeEffects, referencesKeeper.MergeBlockEffectPool());
    InitializePool(_lightningBolts, referencesKeeper.LightningBoltPool());
    InitializePool(_collectLightningBoltParticles, referencesKeeper.CollectLightningBoltParticlesPool());
}

// The template can be defined here instead of in the header because Init, in this same file, is
// its only user.
template <class T>
void PoolsController::InitializePool(Slot<T>& slot, ComponentPool<T>* pool) {
    // The slot's parent doubles as the mark that it is already set up, so a repeated call neither
    // fills a pool twice nor loses the list of views handed out.
    if (pool == nullptr || slot.parent != nullptr) {
        return;
    }
    slot.pool = pool;
    slot.parent = &CreateParent(_poolsParent->GetScene(), slot.parentName, _poolsParent);
    // Whatever a returned view was still animating must not land on its next use.
    pool->SetReturnHook([](engine::SceneObject& object) { engine::tween::Tweens::KillTweensOf(object); });
    pool->Initialize(slot.createdAhead, *slot.parent);
}

engine::SceneObject& PoolsController::CreateParent(engine::Scene& scene, const char* name,
                                                   engine::SceneObject* container) const {
    engine::SceneObject& parent = scene.CreateObject(name);
    auto& rect = parent.AddComponent<engine::ui::RectTransform>();
    rect.SetLocalScale({1.0f, 1.0f, 1.0f});
    // Only a parent without a container is moved to kOffScreenY. The pool parents sit at zero
    // under the common parent and so share its place; when the keeper supplies a container, that
    // container decides where they all are.
    if (container == nullptr) {
        rect.SetLocalPosition({0.0f, kOffScreenY, 0.0f});
        return parent;
    }
    // Attached before the position is set, so that zero means the container's origin.
    parent.SetParent(container);
    rect.SetLocalPosition({0.0f, 0.0f, 0.0f});
    return parent;
}

Board::Cell::BoardBlock& PoolsController::GetBoardBlock() {
    return _boardBlocks.Get();
}

void PoolsController::RepoolBlock(Board::Cell::BoardBlock& block) {
    _boardBlocks.Return(block);
}

// Throws std::logic_error without a connector pool, so ask HasConnectors first.
Board::Connector::BlockConnector& PoolsController::GetBlockConnector() {
    return _connectors.Get();
}

void PoolsController::RepoolConnection(Board::Connector::BlockConnector& connection) {
    _connectors.Return(connection);
}

// Throws like the other getters when its pool is missing; HasExplosionEffects tells beforehand.
Board::Effects::BlockExplosionEffect& PoolsController::GetBlockExplosionEffect() {
    return _explosionEffects.Get();
}

void PoolsController::RepoolExplosionEffect(Board::Effects::BlockExplosionEffect& effect) {
    _explosionEffects.Return(effect);
}

Board::Effects::MergeBlockEffect& PoolsController::GetMergeEffect() {
    return _mergeEffects.Get();
}

void PoolsController::RepoolMergeBlockEffect(Board::Effects::MergeBlockEffect& effect) {
    _mergeEffects.Return(effect);
}

SimpleLightningBoltAnimation& PoolsController::GetLightningBolt() {
    return _lightningBolts.Get();
}

void PoolsController::RepoolLightningBolt(SimpleLightningBoltAnimation& effect) {
    _lightningBolts.Return(effect);
}

CollectLightningBolParticle& PoolsController::GetCollectLightningBoltEffect() {
    return _collectLightningBoltParticles.Get();
}

void PoolsController::RepoolCollectLightningBoltEffect(CollectLightningBolParticle& effect) {
    _collectLightningBoltParticles.Return(effect);
}

void PoolsController::ClearBlocks() {
    // Copies: each view leaves its list as it goes back.
    for (Board::Cell::BoardBlock* block : std::vector(_boardBlocks.handedOut)) {
        // Blocks are asked to repool themselves, unlike the bolts and bursts below, which go
        // straight back to their slots.
        block->Repool();
    }
    for (SimpleLightningBoltAnimation* bolt : std::vector(_lightningBolts.handedOut)) {
        RepoolLightningBolt(*bolt);
    }
    for (CollectLightningBolParticle* effect : std::vector(_collectLightningBoltParticles.handedOut)) {
        RepoolCollectLightningBoltEffect(*effect);
    }
    // A block whose repool skipped its pools still counts as given back.
    _boardBlocks.handedOut.clear();
}

} // namespace Kestrion::Tallyworks::Pools
