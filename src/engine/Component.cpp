#include "engine/Component.hpp"

#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"

namespace engine {

Component::~Component() {
    if (_owner != nullptr) {
        _owner->GetEngine().GetScheduler().StopAll(this);
    }
}

Engine& Component::GetEngine() const {
    return _owner->GetEngine();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    Refresh();
}

void Component::Refresh() {
    Engine& engine = _owner->GetEngine();
    const bool objectActive = _owner->ActiveInHierarchy();
    if (objectActive && !_awoken && !_destroyed) {
        _awoken = true;
        Awake();
    }
    const bool desired = _enabled && !_destroyed && _owner->ActiveInHierarchy();
    if (desired && !_live) {
        _live = true;
        engine.ComponentEnabled(*this);
        OnEnable();
    } else if (!desired && _live) {
        _live = false;
        engine.ComponentDisabled(*this);
        engine.GetScheduler().StopAll(this);
        OnDisable();
    }
}

void Component::RunStart() {
    _started = true;
    Start();
}

void Component::RunDestroy() {
    _destroyed = true;
    Refresh();
    if (_awoken) {
        OnDestroy();
    }
    GetEngine().GetScheduler().StopAll(this);
    GetEngine().ComponentDestroyed(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_live) {
        // As in the usual engines: a routine cannot start on an inactive component.
        return {};
    }
    return GetEngine().GetScheduler().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
    GetEngine().GetScheduler().Stop(handle);
}

void Component::StopAllRoutines() {
    GetEngine().GetScheduler().StopAll(this);
}

DelayedCall Component::Invoke(std::function<void()> action, double seconds, TimeMode mode) {
    return GetEngine().GetScheduler().CallLater(seconds, std::move(action), mode, LifeToken());
}

} // namespace engine
