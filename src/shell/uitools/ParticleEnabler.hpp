#pragma once

#include "engine/SceneObject.hpp"
#include "shell/ui/UIBehaviour_Component.hpp"

// Shows its object (a particle effect) when its screen's content is activated.
class ParticleEnabler : public UIBehaviour_Component {
public:
    void Activated() override {
        UIBehaviour_Component::Activated();
        Owner().SetActive(true);
    }

protected:
    unsigned Updates() const override { return kNoUpdates; }
};
