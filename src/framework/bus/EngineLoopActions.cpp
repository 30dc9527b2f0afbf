#include "framework/bus/EngineLoopActions.hpp"

#include "framework/bus/EngineSubsystemEvents.hpp"
#include "framework/bus/Facade.hpp"

namespace Kestrion::Packages::Subsystem {
namespace {

void Publish(const Event& e) {
    if (Facade* bus = Facade::Instance()) {
        bus->Notify(e);
    }
}

void Publish(const Event& e, bool value) {
    if (Facade* bus = Facade::Instance()) {
        bus->Notify<bool>(e, value);
    }
}

} // namespace

EngineLoopActions::~EngineLoopActions() {
    // A later engine needs a relay of its own.
    if (_relaysBus) {
        EngineSubsystemEvents::AnyInitialized = false;
    }
}

EngineLoopActions* EngineLoopActions::EnsureInstance() {
    if (EngineLoopActions* existing = Instance()) {
        return existing;
    }
    engine::Engine* running = engine::Engine::Current();
    if (running == nullptr) {
        return nullptr;
    }
    EngineLoopActions& created = CreateInstance();
    // At once, not at its first Start: a scene switch at the end of this frame must not take it.
    running->DontDestroyOnLoad(created.Owner());
    return &created;
}

void EngineLoopActions::AttachBusRelay() {
    _relaysBus = true;
    _onFrameUpdate.Add([] { Publish(EngineSubsystemEvents::FrameUpdate); });
    _onLateFrameUpdate.Add([] { Publish(EngineSubsystemEvents::LateFrameUpdate); });
    _onPauseChanged.Add([](bool paused) { Publish(EngineSubsystemEvents::AppPause, paused); });
    _onFocusChanged.Add([](bool focused) { Publish(EngineSubsystemEvents::AppFocus, focused); });
    _onQuit.Add([] { Publish(EngineSubsystemEvents::AppQuit); });
}

} // namespace Kestrion::Packages::Subsystem
