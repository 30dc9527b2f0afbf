/*
 * Switches a block's particle object on with its burst and off after it. An empty predicate counts
 * as permission, and Stop does not ask it, so a running burst can always be ended.
 */
#include "board/effects/BlockParticlesController.hpp"

#include "engine/SceneObject.hpp"
#include "engine/fx/ParticleEmitter.hpp"

namespace Kestrion::Tallyworks::Board::Effects {

void BlockParticlesController::Play() {
    if (_particleSystem != nullptr && (!_canUseParticles || _canUseParticles())) {
        _particleSystem->Owner().SetActive(true);
        _particleSystem->Play();
    }
}

void BlockParticlesController::Stop() {
    if (_particleSystem != nullptr) {
        _particleSystem->Stop();
        _particleSystem->Owner().SetActive(false);
    }
}

} // namespace Kestrion::Tallyworks::Board::Effects
