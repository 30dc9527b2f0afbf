#pragma once

#include "engine/Component.hpp"

#include <functional>
#include <utility>

namespace engine::fx {
class ParticleEmitter;
}

namespace Kestrion::Tallyworks::Board::Effects {

// The particle burst of a block's highest-value crown; the particle object is off while
// the burst is stopped, so an idle block costs nothing to update. A device rated too weak
// for particles (`canUseParticles` false) gets the crown without them.
class BlockParticlesController : public engine::Component {
public:
    explicit BlockParticlesController(engine::fx::ParticleEmitter* particleSystem,
                                      std::function<bool()> canUseParticles = {})
        : _particleSystem(particleSystem), _canUseParticles(std::move(canUseParticles)) {}

    void Play();
    void Stop();

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    engine::fx::ParticleEmitter* _particleSystem = nullptr;
    std::function<bool()> _canUseParticles;
};

} // namespace Kestrion::Tallyworks::Board::Effects
