#pragma once

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Scheduler.hpp"

#include <functional>
#include <optional>

class AudioData;

namespace engine::fx {
class ParticleEmitter;
}
namespace engine::ui {
class RectTransform;
}

// One burst of reward particles flying into a counter, on the emitter's object: each
// arrival tells the share of the burst no longer alive, and once none is alive (arrived or
// not) it tells completion with a progress of exactly 1, 0.1 s later, and hides itself. A
// burst whose screen hides, or that starts on a hidden one, completes at once.
class ResourceParticlesProgress : public engine::Component {
public:
    using StepCallback = std::function<void(bool completed, float progress)>;
    static constexpr float kCompletionDelay = 0.1f;

    struct SceneReferences {
        engine::fx::ParticleEmitter* particleSystem = nullptr;
        // Moved to where each burst starts.
        engine::ui::RectTransform* rect = nullptr;
        AudioData* resourceCollectSFX = nullptr;
        float delay = 0.05f;
    };

    explicit ResourceParticlesProgress(SceneReferences references) : _references(references) {}

    void StartAnimation(engine::Vector3 position, int particles, StepCallback onProgressChanged);

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    unsigned Updates() const override { return kUpdate; }

private:
    void OnParticleHit(engine::Vector2 at);
    void Complete();

    SceneReferences _references;
    int _totalParticles = 0;
    StepCallback _onProgressChanged;
    bool _waiting = false;
    engine::DelayedCall _completion;
    std::optional<double> _lastSoundPlay;
};
