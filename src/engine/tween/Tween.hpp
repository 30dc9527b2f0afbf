#pragma once

#include "engine/tween/AnimationCurve.hpp"
#include "engine/tween/TweenCore.hpp"

#include <memory>
#include <string>
#include <utility>

namespace engine {
class Component;
class SceneObject;
} // namespace engine

namespace engine::tween {

// A handle to a tween or a sequence: cheap to copy and safe to keep after the tween
// died (IsActive is then false and every call does nothing). An empty handle behaves
// like a dead one.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : _core(std::move(core)) {}

    bool IsActive() const { return _core && _core->IsActive(); }
    bool IsPlaying() const { return _core && _core->IsPlaying(); }
    bool IsComplete() const { return _core && _core->IsComplete(); }
    // One loop, or all loops (infinity when endless); the delay is not included.
    float Duration(bool includeLoops = true) const {
        return _core ? static_cast<float>(_core->Duration(includeLoops)) : 0.0f;
    }
    float Elapsed(bool includeLoops = true) const {
        return _core ? static_cast<float>(_core->Elapsed(includeLoops)) : 0.0f;
    }
    int CompletedLoops() const { return _core ? _core->CompletedLoops() : 0; }

    void Play() const { Call(&TweenCore::Play); }
    void Pause() const { Call(&TweenCore::Pause); }
    void Restart(bool includeDelay = true) const { Call(&TweenCore::Restart, includeDelay); }
    // Jumps to a position (across loops, without the delay) without firing what lies
    // between; plays on from there or stays paused.
    void Goto(float position, bool andPlay = false) const {
        Call(&TweenCore::Goto, double{position}, andPlay);
    }
    // Jumps to the end (an endless tween: the end of its current loop) and fires OnComplete.
    void Complete() const { Call(&TweenCore::Complete); }
    void Kill(bool complete = false) const { Call(&TweenCore::Kill, complete); }

    const std::shared_ptr<TweenCore>& Core() const { return _core; }
    friend bool operator==(const Tween&, const Tween&) = default;

protected:
    template <class M, class... Args>
    void Call(M method, Args... args) const {
        if (_core) {
            ((*_core).*method)(args...);
        }
    }

    std::shared_ptr<TweenCore> _core;
};

// Settings shared by value tweens and sequences, each returning the handle for chaining.
template <class Self>
class TweenOptions : public Tween {
public:
    using Tween::Tween;

    Self& SetDelay(float seconds) { return Set(&TweenCore::SetDelay, double{seconds}); }
    // loops -1: endless.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Set(&TweenCore::SetLoops, loops, type);
    }
    Self& SetEase(Ease ease) { return Set(&TweenCore::SetEasing, Easing{ease}); }
    Self& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f) {
        return Set(&TweenCore::SetEasing, Easing{ease, overshootOrAmplitude, period});
    }
    Self& SetEase(AnimationCurve curve) {
        Easing easing;
        easing.curve = std::make_shared<const AnimationCurve>(std::move(curve));
        return Set(&TweenCore::SetEasing, std::move(easing));
    }
    Self& SetTimeScale(float scale) { return Set(&TweenCore::SetTimeScale, scale); }
    // True: runs on unscaled time, ignoring the engine's time scale.
    Self& SetUpdate(bool independentUpdate) {
        return Set(&TweenCore::SetIndependentUpdate, independentUpdate);
    }
    Self& SetAutoKill(bool autoKill) { return Set(&TweenCore::SetAutoKill, autoKill); }
    Self& SetId(int id) { return Set(&TweenCore::SetId, TweenId{id}); }
    Self& SetId(std::string id) { return Set(&TweenCore::SetId, TweenId{std::move(id)}); }
    Self& SetTarget(const void* target) { return Set(&TweenCore::SetTarget, target); }
    // Dies silently with the object (or component) and can be killed with it.
    Self& SetLink(const SceneObject& object);
    Self& SetLink(const Component& component);

    Self& OnStart(TweenCallback callback) { return On(TweenEvent::Start, std::move(callback)); }
    Self& OnPlay(TweenCallback callback) { return On(TweenEvent::Play, std::move(callback)); }
    Self& OnUpdate(TweenCallback callback) { return On(TweenEvent::Update, std::move(callback)); }
    Self& OnStepComplete(TweenCallback callback) { return On(TweenEvent::StepComplete, std::move(callback)); }
    Self& OnComplete(TweenCallback callback) { return On(TweenEvent::Complete, std::move(callback)); }
    Self& OnKill(TweenCallback callback) { return On(TweenEvent::Kill, std::move(callback)); }

protected:
    template <class M, class... Args>
    Self& Set(M method, Args&&... args) {
        if (_core && _core->IsActive()) {
            ((*_core).*method)(std::forward<Args>(args)...);
        }
        return static_cast<Self&>(*this);
    }
    Self& On(TweenEvent event, TweenCallback callback) {
        return Set(&TweenCore::SetCallback, event, std::move(callback));
    }
};

// A tween of a value.
class Tweener : public TweenOptions<Tweener> {
public:
    using TweenOptions::TweenOptions;

    // The end value counts from the start value.
    Tweener& SetRelative(bool relative = true) { return Set(&TweenCore::SetRelative, relative); }
    // Runs backwards: jumps to the end value now and tweens to the current value.
    Tweener& From(bool isRelative = false) { return Set(&TweenCore::MakeFrom, isRelative); }
};

} // namespace engine::tween
