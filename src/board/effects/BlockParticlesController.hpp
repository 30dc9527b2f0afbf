#pragma once

#include "engine/Component.hpp"

namespace engine::fx {
class ParticleEmitter;
}

namespace Kestrion::Tallyworks::Board::Effects {

// The particle burst of a block's highest-value crown; the particle object is off while
// the burst is stopped, so an idle block costs nothing to update.
class BlockParticlesController : public engine::Component {
public:
    explicit BlockParticlesController(engine::fx::ParticleEmitter* particleSystem)
        : _particleSystem(particleSystem) {}

    void Play();
    void Stop();

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    engine::fx::ParticleEmitter* _particleSystem = nullptr;
};

} // namespace Kestrion::Tallyworks::Board::Effects
