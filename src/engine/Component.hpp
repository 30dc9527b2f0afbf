#pragma once

#include "engine/Scheduler.hpp"
#include "engine/Trackable.hpp"

#include <cstddef>
#include <functional>

namespace engine {

class Engine;
class SceneObject;

// Behaviour attached to a scene object. The engine calls, in this order over a
// component's life: Awake (once, when its object is first active), OnEnable, Start
// (once, before its first Update), Update and LateUpdate every frame, OnDisable, and
// OnDestroy (once, at the end of the frame it was destroyed in). OnEnable and
// OnDisable always come in pairs. Routines started on a component stop when it is
// disabled or destroyed.
class Component : public Trackable {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    SceneObject& Owner() const { return *_owner; }
    Engine& GetEngine() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _live; }
    bool IsDestroyed() const { return _destroyPending; }

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // A call after `seconds` that is skipped if this component is destroyed first.
    DelayedCall Invoke(std::function<void()> action, double seconds, TimeMode mode = TimeMode::Scaled);

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Which per-frame callbacks the engine needs to call; components that override
    // neither Update nor LateUpdate can say so and stay off the frame lists.
    enum UpdateFlags : unsigned { kNoUpdates = 0, kUpdate = 1, kLateUpdate = 2 };
    virtual unsigned Updates() const { return kUpdate | kLateUpdate; }

private:
    friend class SceneObject;
    friend class Engine;
    friend void Destroy(Component&);

    // Runs one of the callbacks above. One that throws is logged and the frame goes on,
    // as in the usual engines: a broken component must not stop the game loop.
    template <class... A>
    void Call(const char* callback, void (Component::*method)(A...), A... args) {
        try {
            (this->*method)(args...);
        } catch (...) {
            ReportFailure(callback);
        }
    }
    void ReportFailure(const char* callback) const;

    // Brings OnEnable/OnDisable in line with the current flags; safe to re-enter.
    void Refresh();
    void RunStart();
    void RunDestroy();

    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _live = false;
    bool _started = false;
    bool _startQueued = false;
    bool _destroyPending = false;
    bool _destroyed = false;
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    std::size_t _slot = kNoSlot; // place in the engine's frame list while enabled
};

} // namespace engine
