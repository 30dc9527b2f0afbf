#pragma once

#include "engine/Component.hpp"
#include "engine/Math.hpp"

#include <functional>
#include <optional>

class AudioData;

namespace engine::fx {
class ParticleEmitter;
}

// Turns the coins of a shower that reach their counter into progress: the share of the
// shower's particles no longer alive, told at each hit and again on the next few frames so
// the last ones are never missed. A hit sound plays at most once per `delay`.
class UI_CoinsParticlesProgress : public engine::Component {
public:
    static constexpr int kFramesReportedAfterHit = 5;

    struct SceneReferences {
        engine::fx::ParticleEmitter* particleSystem = nullptr;
        AudioData* coinHitSFX = nullptr;
        float delay = 0.05f;
    };

    explicit UI_CoinsParticlesProgress(SceneReferences references) : _references(references) {}

    // The shower now measured: `total` particles, each step told to `onProgressChanged`.
    void SetProgressTarget(int total, std::function<void(float)> onProgressChanged);
    // Tells nobody any more (the shower is over).
    void ClearProgressTarget();
    // 0 to 1; 1 for a shower without particles.
    float Progress() const;

    // The share of `total` particles no longer alive in `particles`: 1 when there are none.
    static float ArrivedShare(const engine::fx::ParticleEmitter* particles, int total);
    // Plays `sound` unless it played within the last `delay` seconds.
    static void PlayAtMostEvery(AudioData* sound, float delay, std::optional<double>& lastPlay);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    unsigned Updates() const override { return kUpdate; }

private:
    void OnParticleHit(engine::Vector2 at);
    void Report() const;

    SceneReferences _references;
    int _totalParticles = 0;
    std::function<void(float)> _onProgressChanged;
    int _framesToReport = 0;
    std::optional<double> _lastPlay;
};
