#pragma once

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Scheduler.hpp"

#include <deque>
#include <functional>

class AudioData;
class IntVariable;
class UI_CoinsParticlesProgress;
class Vector3ActionActionFloatEvent;

namespace engine::fx {
class ParticleEmitter;
}
namespace engine::ui {
class RectTransform;
}

// The coin shower: served from its request event while enabled, it bursts one coin per
// unit being awarded at the requested place and lets them fly into the counter, telling
// the requester the share that has arrived. Every shower ends with a progress of exactly 1
// and then its completion, however many coins arrived; showers asked for while one plays
// wait their turn, so each requester's count runs from its own start to its own end.
class UI_CoinsAnimation : public engine::Component {
public:
    static constexpr float kStartDelay = 0.25f;

    struct SceneReferences {
        Vector3ActionActionFloatEvent* onPlayCoinsAnimation = nullptr;
        // How many coins the requester is awarding, read when the request comes.
        IntVariable* coinsToAwawrd = nullptr;
        AudioData* audioData = nullptr;
        engine::fx::ParticleEmitter* particles = nullptr;
        // Moved to the start of each shower; the particles' object.
        engine::ui::RectTransform* particlesRect = nullptr;
        UI_CoinsParticlesProgress* coinsParticlesProgress = nullptr;
        float duration = 1.2f;
    };

    explicit UI_CoinsAnimation(SceneReferences references) : _references(references) {}

    void PlayAnimation(engine::Vector3 position, std::function<void()> onComplete,
                       std::function<void(float)> onProgressChanged);
    bool IsPlaying() const { return _playing; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    struct Shower {
        engine::Vector3 position;
        int coins = 0;
        std::function<void()> onComplete;
        std::function<void(float)> onProgressChanged;
    };

    void PlayNext();
    void Begin();
    void Finish();

    SceneReferences _references;
    std::deque<Shower> _showers;
    bool _playing = false;
    engine::DelayedCall _pending;
};
