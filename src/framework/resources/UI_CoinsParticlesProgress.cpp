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
    _framesToReport = 0;
}

void UI_CoinsParticlesProgress::ClearProgressTarget() {
    _onProgressChanged = nullptr;
    _framesToReport = 0;
}

float UI_CoinsParticlesProgress::Progress() const {
    if (_totalParticles <= 0) {
        return 1.0f;
    }
    const int live = _references.particleSystem != nullptr ? _references.particleSystem->ParticleCount() : 0;
    return std::clamp(static_cast<float>(_totalParticles - live) / static_cast<float>(_totalParticles), 0.0f,
                      1.0f);
}

void UI_CoinsParticlesProgress::Report() const {
    if (_onProgressChanged) {
        _onProgressChanged(Progress());
    }
}

void UI_CoinsParticlesProgress::OnParticleHit(engine::Vector2 /*at*/) {
    Report();
    _framesToReport = kFramesReportedAfterHit;
    if (_references.coinHitSFX == nullptr) {
        return;
    }
    const double now = engine::Time::GetTime();
    if (!_lastPlay || now - *_lastPlay > _references.delay) {
        _references.coinHitSFX->Play();
        _lastPlay = now;
    }
}

void UI_CoinsParticlesProgress::Update() {
    if (_framesToReport > 0) {
        --_framesToReport;
        Report();
    }
}
