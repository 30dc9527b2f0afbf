#pragma once

#include "engine/Callback.hpp"
#include "framework/Singleton.hpp"

namespace Kestrion::Packages::Subsystem {

// One callback list per engine notification, on a scene object of its own that survives
// scene changes. Our engine has no fixed-step loop, so there is no fixed-update list and
// EngineSubsystemEvents::PhysicsUpdate is never published.
class EngineLoopActions : public Singleton<EngineLoopActions> {
public:
    EngineLoopActions() : Singleton(true) {}
    ~EngineLoopActions() override;

    // The kept instance, made on first use; null without a running engine.
    static EngineLoopActions* EnsureInstance();

    engine::Event<>& OnFrameUpdate() { return _onFrameUpdate; }
    engine::Event<>& OnLateFrameUpdate() { return _onLateFrameUpdate; }
    engine::Event<bool>& OnPauseChanged() { return _onPauseChanged; }
    engine::Event<bool>& OnFocusChanged() { return _onFocusChanged; }
    engine::Event<>& OnQuit() { return _onQuit; }

    // Republishes every notification as an EngineSubsystemEvents event on the bus.
    void AttachBusRelay();

protected:
    void Update() override { _onFrameUpdate.Invoke(); }
    void LateUpdate() override { _onLateFrameUpdate.Invoke(); }
    void OnApplicationPause(bool paused) override { _onPauseChanged.Invoke(paused); }
    void OnApplicationFocus(bool focused) override { _onFocusChanged.Invoke(focused); }
    void OnApplicationQuit() override { _onQuit.Invoke(); }

private:
    engine::Event<> _onFrameUpdate;
    engine::Event<> _onLateFrameUpdate;
    engine::Event<bool> _onPauseChanged;
    engine::Event<bool> _onFocusChanged;
    engine::Event<> _onQuit;
    bool _relaysBus = false;
};

} // namespace Kestrion::Packages::Subsystem
