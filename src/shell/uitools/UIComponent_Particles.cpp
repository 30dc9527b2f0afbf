/*
 * Looks up the particle emitter on its own object at each change and ties both its playing and its
 * object's active state to the screen; without an emitter, only the base handling runs.
 */
#include "shell/uitools/UIComponent_Particles.hpp"

#include "engine/SceneObject.hpp"
#include "engine/fx/ParticleEmitter.hpp"

engine::fx::ParticleEmitter* UIComponent_Particles::ParticleSystem() const {
    return Owner().GetComponent<engine::fx::ParticleEmitter>();
}

void UIComponent_Particles::Activated() {
    UIBehaviour_Component::Activated();
    if (engine::fx::ParticleEmitter* particles = ParticleSystem()) {
        particles->Owner().SetActive(true);
        particles->Play();
    }
}

void UIComponent_Particles::Deactivated() {
    UIBehaviour_Component::Deactivated();
    if (engine::fx::ParticleEmitter* particles = ParticleSystem()) {
        particles->Stop();
        particles->Owner().SetActive(false);
    }
}
