#include "framework/systems/KestrionSystem.hpp"

#include "engine/Context.hpp"
#include "engine/Engine.hpp"
#include "engine/Time.hpp"
#include "framework/logging/LogChannel.hpp"

#include <utility>

namespace {

// The context's reporter of systems that the failsafe forced to initialise.
struct ForceInitReporterSlot {
    KestrionSystem::ForceInitReporter reporter;
};

} // namespace

KestrionSystem::~KestrionSystem() {
    StopFailsafe();
}

void KestrionSystem::SetForceInitReporter(ForceInitReporter reporter) {
    engine::ContextSlot<ForceInitReporterSlot>().reporter = std::move(reporter);
}

void KestrionSystem::Initialize() {
    _initStartTime = static_cast<float>(engine::Time::RealtimeSinceStartup());
    _initStartFrame = engine::Time::FrameCount();
    if (!_useFailsafe) {
        return;
    }
    StopFailsafe();
    engine::Engine* running = engine::Engine::Current();
    if (running == nullptr) {
        SystemsLogger::Warn("no running engine: no failsafe for " + _name, {"KestrionSystem"});
        return;
    }
    // On the engine's scheduler rather than a component, so no scene change can stop it.
    _forceInitEngine = running;
    _forceInitRoutine = running->GetScheduler().Start(ForceInitAfterDelay(_forceInitTime), this);
}

void KestrionSystem::Reset() {
    _initialized = false;
    _wasForceInit = false;
    StopFailsafe();
}

void KestrionSystem::MarkInitialized() {
    _initialized = true;
    StopFailsafe();
    _onSystemInitialized.Remove(engine::Bind<&KestrionSystem::MarkInitialized>(this));
    _initializationTime = static_cast<float>(engine::Time::RealtimeSinceStartup()) - _initStartTime;
    _initializationFrames = static_cast<int>(engine::Time::FrameCount() - _initStartFrame);
    _onSystemInitialized.Invoke();
}

engine::Routine KestrionSystem::ForceInitAfterDelay(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // Ending on its own: nothing left to stop.
    _forceInitRoutine = {};
    _forceInitEngine = nullptr;
    if (Initialized()) {
        co_return;
    }
    _wasForceInit = true;
    MarkInitialized();
    if (const ForceInitReporterSlot* slot = engine::FindContextSlot<ForceInitReporterSlot>();
        slot != nullptr && slot->reporter) {
        slot->reporter(_name, _initializationTime);
    }
}

void KestrionSystem::StopFailsafe() {
    // A failsafe of an engine that is gone went with its scheduler.
    if (_forceInitRoutine && _forceInitEngine == engine::Engine::Current()) {
        _forceInitEngine->GetScheduler().Stop(_forceInitRoutine);
    }
    _forceInitRoutine = {};
    _forceInitEngine = nullptr;
}
