#pragma once

#include "shell/ui/UIBehaviour_Component.hpp"

namespace engine::fx {
class ParticleEmitter;
}

// Plays the particle effect on its object while its screen's content is active.
class UIComponent_Particles : public UIBehaviour_Component {
public:
    void Activated() override;
    void Deactivated() override;

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    engine::fx::ParticleEmitter* ParticleSystem() const;
};
