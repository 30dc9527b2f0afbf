#pragma once

#include "engine/Trackable.hpp"

#include <memory>

namespace engine {

// A pointer to a Trackable (a scene object, a component, a system) that does not own it:
// Get gives null once the target's life has ended, so a kept reference never reaches a
// destroyed object. It is the one way to hold such a pointer; callbacks (engine::Bind)
// check the same life.
//
// The life ends before the target's members are destroyed, not after (see Trackable):
// a member destructor that reads a WeakRef to its own object sees it dead.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    // Implicit, so that a plain pointer may be handed where a reference is kept.
    WeakRef(T* target) // NOLINT(google-explicit-constructor)
        : _target(target), _life(target != nullptr ? target->LifeToken() : std::weak_ptr<const void>{}) {}

    // The target, or null when none was set or its life has ended.
    T* Get() const { return _target != nullptr && !_life.expired() ? _target : nullptr; }
    // Whether a target was ever set, alive or not.
    bool IsSet() const { return _target != nullptr; }
    void Reset() { *this = WeakRef(); }

    // Same target, whatever its liveness.
    friend bool operator==(const WeakRef& a, const WeakRef& b) { return a._target == b._target; }

private:
    T* _target = nullptr;
    std::weak_ptr<const void> _life;
};

} // namespace engine
