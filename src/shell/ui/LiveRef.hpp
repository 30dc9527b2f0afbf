#pragma once

#include <memory>

// A pointer to a scene object or component that it does not own: Get gives null once
// the target is gone, so a cached reference never reaches a destroyed object.
template <class T>
class LiveRef {
public:
    LiveRef() = default;
    explicit LiveRef(T* target) : _target(target) {
        if (target != nullptr) {
            _life = target->LifeToken();
        }
    }

    T* Get() const { return _target != nullptr && !_life.expired() ? _target : nullptr; }
    bool IsSet() const { return _target != nullptr; }

private:
    T* _target = nullptr;
    std::weak_ptr<const void> _life;
};
