#pragma once

#include "engine/Callback.hpp"
#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/WeakRef.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/tween/AnimationCurve.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace engine::ui {
class RectTransform;
}

namespace engine::fx {

struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
};

struct ParticleBurst {
    float time = 0.0f; // seconds into the emitter's cycle
    int count = 0;
};

// What an emitter makes. Distances are canvas units (y up), times seconds, angles
// degrees counter-clockwise from the x axis.
struct ParticleSettings {
    float duration = 1.0f; // one emission cycle
    bool looping = false;
    bool playOnAwake = false;
    bool unscaledTime = false;
    int maxParticles = 1000;
    float rateOverTime = 0.0f; // particles per second while playing
    std::vector<ParticleBurst> bursts;

    FloatRange lifetime{1.0f, 1.0f};
    FloatRange startSpeed{100.0f, 100.0f};
    float direction = 90.0f;
    float spread = 0.0f;      // either side of the direction
    float spawnRadius = 0.0f; // around the emitter
    Vector2 gravity;          // units per second squared
    FloatRange startSize{20.0f, 20.0f};
    tween::AnimationCurve sizeOverLifetime; // multiplier over life 0..1; none: constant
    Color startColor = Color::White();
    Color endColor = Color::White();
    render::SpritePtr sprite; // null: a circle

    // With a collision target: after `attractDelay` of its life a particle bends towards
    // the target's centre and reaches it `attractDuration` later (0: no pull).
    float attractDelay = 0.0f;
    float attractDuration = 0.0f;
};

// A 2D particle system on the UI layer. Particles are simulated in canvas space from
// the emitter's position when they are born (its rect transform's pivot, if the object
// has one); they do not follow the emitter afterwards.
class ParticleEmitter : public Component {
public:
    explicit ParticleEmitter(ParticleSettings settings = {});

    ParticleSettings& Settings() { return _settings; }
    const ParticleSettings& Settings() const { return _settings; }

    void Play();
    // Stops emitting; live particles run their course unless `clear`.
    void Stop(bool clear = false);
    void Clear() { _particles.clear(); }
    // Emits now, whether or not the emitter plays.
    void Emit(int count);
    bool IsPlaying() const { return _playing; }
    // Playing, or particles still alive.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }

    // Where new particles start when the object has no rect transform.
    void SetPosition(Vector2 canvasPoint) { _position = canvasPoint; }
    Vector2 Position() const;

    // A particle entering the target's rectangle dies there and is announced once, with
    // the point it reached; the live count already excludes it.
    void SetCollisionTarget(const ui::RectTransform* target);
    void SetCollisionRect(std::optional<Rect> canvasRect);
    Event<Vector2>& ParticleCollided() { return _collided; }

    // One image per live particle, in screen pixels under `scaleFactor` pixels per
    // canvas unit on a screen `screenHeight` pixels high.
    void AppendTo(render::DrawList& list, float scaleFactor, float screenHeight) const;
    // The same under the object's canvas scale (1 without a rect transform) on the current screen.
    void AppendTo(render::DrawList& list) const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    unsigned Updates() const override { return kUpdate; }

private:
    struct Particle {
        Vector2 free; // where velocity and gravity alone would have taken it
        Vector2 position;
        Vector2 velocity;
        Vector2 attractFrom;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
    };

    void Simulate(float deltaTime);
    void EmitOverTime(float deltaTime);
    std::optional<Rect> TargetArea() const;
    float Random(FloatRange range);

    ParticleSettings _settings;
    std::vector<Particle> _particles;
    Vector2 _position;
    bool _playing = false;
    float _time = 0.0f;
    float _rateCarry = 0.0f;
    std::size_t _nextBurst = 0;
    WeakRef<const ui::RectTransform> _target;
    std::optional<Rect> _collisionRect;
    Event<Vector2> _collided;
};

} // namespace engine::fx
