/*
 * Moves a component through its life by comparing what its flags ask for with what has already
 * been announced. Refresh is the hub: SetEnabled and RunDestroy change a flag and call it, and it
 * updates the engine's lists before running the matching callback. Routines belong to the
 * component in the engine's scheduler, while delayed calls carry its life token.
 */
#include "engine/Component.hpp"

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"

#include <exception>
#include <string>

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
    if (_owner != nullptr) { // a constructor may set the flag; attaching applies it
        Refresh();
    }
}

void Component::ReportFailure(const char* callback) const {
    LogMessage(LogSeverity::Error,
               DescribeCurrentException(std::string(callback) + " failed on '" + _owner->Name() + "'"));
}

void Component::Refresh() {
    Engine& engine = _owner->GetEngine();
    const bool objectActive = _owner->ActiveInHierarchy();
    if (objectActive && !_awoken && !_destroyed) {
        _awoken = true;
        Call("Awake", &Component::Awake);
    }
    // Activity is read again because Awake may have disabled this component or deactivated its
    // object; OnEnable must not follow then.
    const bool desired = _enabled && !_destroyed && _owner->ActiveInHierarchy();
    if (desired && !_live) {
        // Set before the callback, so a Refresh re-entered from OnEnable sees the component as
        // live and doesn't enable it twice.
        _live = true;
        engine.ComponentEnabled(*this);
        Call("OnEnable", &Component::OnEnable);
    } else if (!desired && _live) {
        _live = false;
        engine.ComponentDisabled(*this);
        engine.GetScheduler().StopAll(this);
        Call("OnDisable", &Component::OnDisable);
    }
}

void Component::RunStart() {
    _started = true;
    Call("Start", &Component::Start);
}

void Component::RunDestroy() {
    // Set first: it makes the desired state false, so Refresh sends the OnDisable still owed
    // before OnDestroy.
    _destroyed = true;
    Refresh();
    if (_awoken) {
        Call("OnDestroy", &Component::OnDestroy);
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
