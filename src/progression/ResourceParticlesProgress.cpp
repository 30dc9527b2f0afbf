/*
 * Runs a particle burst and reports its course through one callback. StartAnimation emits and sets
 * the waiting flag, hits report progress, and Update schedules Complete once no particle is alive.
 * Complete alone reports the end; hiding the object goes straight to it.
 */
#include "progression/ResourceParticlesProgress.hpp"

#include "engine/SceneObject.hpp"
#include "engine/fx/ParticleEmitter.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/resources/UI_CoinsParticlesProgress.hpp"

#include <algorithm>
#include <utility>

void ResourceParticlesProgress::Awake() {
    if (_references.particleSystem != nullptr) {
        _references.particleSystem->ParticleCollided().Add(
            engine::Bind<&ResourceParticlesProgress::OnParticleHit>(this));
    }
}

void ResourceParticlesProgress::OnDestroy() {
    // The delayed call captures this, so it must not outlive the component.
    _completion.Cancel();
    if (_references.particleSystem != nullptr) {
        _references.particleSystem->ParticleCollided().Remove(
            engine::Bind<&ResourceParticlesProgress::OnParticleHit>(this));
    }
}

void ResourceParticlesProgress::StartAnimation(engine::Vector3 position, int particles,
                                               StepCallback onProgressChanged) {
    // Activated first, so that the check below fails only when something else, such as a hidden
    // parent, keeps the burst off.
    Owner().SetActive(true);
    if (engine::ui::RectTransform* rect = _references.rect) {
        const engine::Vector2 to{position.x, position.y};
        // Shifts the anchored position by the distance still to go: anchored at x 10 with position
        // x 110, a target of x 130 gives anchored x 30.
        rect->SetAnchoredPosition(rect->AnchoredPosition() + (to - rect->Position()));
    }
    _totalParticles = std::max(particles, 0);
    if (_references.particleSystem != nullptr) {
        _references.particleSystem->Emit(_totalParticles);
    }
    _onProgressChanged = std::move(onProgressChanged);
    // A completion still pending from the burst before would otherwise end this one early.
    _completion.Cancel();
    _waiting = true;
    if (!IsActiveAndEnabled()) {
        // Its screen is hidden: nothing would ever count the particles down.
        Complete();
    }
}

void ResourceParticlesProgress::OnDisable() {
    // A screen that hides mid-burst still owes its requester the end.
    if (_onProgressChanged) {
        // Cleared so that a later Update does not schedule a second completion for this burst.
        _waiting = false;
        _completion.Cancel();
        Complete();
    }
}

void ResourceParticlesProgress::OnParticleHit(engine::Vector2 /*at*/) {
    if (_onProgressChanged) {
        _onProgressChanged(
            false, UI_CoinsParticlesProgress::ArrivedShare(_references.particleSystem, _totalParticles));
    }
    UI_CoinsParticlesProgress::PlayAtMostEvery(_references.resourceCollectSFX, _references.delay,
                                               _lastSoundPlay);
}

void ResourceParticlesProgress::Update() {
    // Without an emitter the count is 0, so the burst ends through the same delayed path.
    const int live = _references.particleSystem != nullptr ? _references.particleSystem->ParticleCount() : 0;
    if (_waiting && live == 0) {
        // Cleared before scheduling, so that the following updates do not schedule again.
        _waiting = false;
        _completion = Invoke([this] { Complete(); }, kCompletionDelay);
    }
}

void ResourceParticlesProgress::Complete() {
    // The callback is taken out before the object is deactivated, because that can run OnDisable,
    // which would call Complete again if it still found one. It is called last, from the local
    // copy, so it may itself start a new burst.
    StepCallback callback = std::move(_onProgressChanged);
    _onProgressChanged = nullptr;
    Owner().SetActive(false);
    if (callback) {
        callback(true, 1.0f);
    }
}
