/*
 * Measures how much of a coin shower has landed by comparing the emitter's live particles with the
 * expected total, not by counting hits. A collision subscribed in Awake reports the share at once
 * and starts a frame countdown, which Update uses up by reporting again. Both paths go through
 * Report, which does nothing while no callback is set.
 */
#include "framework/resources/UI_CoinsParticlesProgress.hpp"

#include "engine/Time.hpp"
#include "engine/fx/ParticleEmitter.hpp"
#include "framework/audio/AudioData.hpp"

#include <algorithm>

void UI_CoinsParticlesProgress::Awake() {
    if (_references.particleSystem != nullptr) {
        _references.particleSystem->ParticleCollided().Add(
            engine::Bind<&UI_CoinsParticlesProgress::OnParticleHit>(this));
    }
}

void UI_CoinsParticlesProgress::OnDestroy() {
    if (_references.particleSystem != nullptr) {
        _references.particleSystem->ParticleCollided().Remove(
            engine::Bind<&UI_CoinsParticlesProgress::OnParticleHit>(this));
    }
}

void UI_CoinsParticlesProgress::SetProgressTarget(int total, std::function<void(float)> onProgressChanged) {
    _totalParticles = std::max(total, 0);
    _onProgressChanged = std::move(onProgressChanged);
    // Drops repeats still owed to the previous shower, which would otherwise reach the new
    // callback.
    _framesToReport = 0;
}

void UI_CoinsParticlesProgress::ClearProgressTarget() {
    _onProgressChanged = nullptr;
    _framesToReport = 0;
}

float UI_CoinsParticlesProgress::ArrivedShare(const engine::fx::ParticleEmitter* particles, int total) {
    if (total <= 0) {
        return 1.0f;
    }
    const int live = particles != nullptr ? particles->ParticleCount() : 0;
    // With a total of 20 and 5 still live this is 15 / 20 = 0.75. If more are live than expected,
    // the negative share is clamped to 0.
    return std::clamp(static_cast<float>(total - live) / static_cast<float>(total), 0.0f, 1.0f);
}

void UI_CoinsParticlesProgress::PlayAtMostEvery(AudioData* sound, float delay,
                                                std::optional<double>& lastPlay) {
    if (sound == nullptr) {
        return;
    }
    const double now = engine::Time::GetTime();
    // An empty `lastPlay` lets the first sound through, and a gap exactly equal to `delay` stays
    // silent.
    if (!lastPlay || now - *lastPlay > delay) {
        lastPlay = now;
        sound->Play();
    }
}

float UI_CoinsParticlesProgress::Progress() const {
    return ArrivedShare(_references.particleSystem, _totalParticles);
}

void UI_CoinsParticlesProgress::Report() const {
    if (_onProgressChanged) {
        _onProgressChanged(Progress());
    }
}

void UI_CoinsParticlesProgress::OnParticleHit(engine::Vector2 /*at*/) {
    Report();
    // Set rather than added to, so hits in quick succession restart the countdown instead of
    // piling up frames.
    _framesToReport = kFramesReportedAfterHit;
    PlayAtMostEvery(_references.coinHitSFX, _references.delay, _lastPlay);
}

void UI_CoinsParticlesProgress::Update() {
    if (_framesToReport > 0) {
        --_framesToReport;
        Report();
    }
}
