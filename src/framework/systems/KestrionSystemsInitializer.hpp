#pragma once

#include "engine/Callback.hpp"
#include "engine/Trackable.hpp"
#include "framework/bus/Subsystem.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/systems/KestrionSystem.hpp"

#include <functional>
#include <memory>
#include <vector>

struct SystemData {
    KestrionSystem* system = nullptr;
    bool initCalled = false;
};

struct InitSequence {
    std::vector<SystemData> systemsToInitialize;
};

// Starts the run's services on its start signal: makes the bus, adds the bus adapters (the
// mocks first, so the real ones answer commands with a result), then starts each system
// of the sequence as soon as its dependencies are ready, and announces when all are ready
// (its completion event, then InitializerEvents.AllSystemsInitialized on the bus). A system
// that becomes ready inside its own Initialize lets the systems waiting for it start in a
// further pass, never from inside that Initialize.
class KestrionSystemsInitializer : public engine::Trackable {
public:
    using SubsystemFactory = std::function<std::unique_ptr<Kestrion::Packages::Subsystem::Subsystem>()>;

    // Listens to `whenToInitialize` for as long as it lives.
    KestrionSystemsInitializer(SimpleEvent& whenToInitialize, SimpleEvent& onAllSystemsHandled);
    KestrionSystemsInitializer(const KestrionSystemsInitializer&) = delete;
    KestrionSystemsInitializer& operator=(const KestrionSystemsInitializer&) = delete;
    ~KestrionSystemsInitializer() override;

    bool AllSystemsInitialized() const { return _allSystemsInitialized; }

    void SetSequence(InitSequence sequence);
    const InitSequence& Sequence() const { return _sequence; }
    void SetMockSubsystemSequence(std::vector<SubsystemFactory> factories) {
        _mockSubsystemSequence = std::move(factories);
    }
    void SetSubsystemSequence(std::vector<SubsystemFactory> factories) {
        _subsystemSequence = std::move(factories);
    }

    // A later start signal starts everything over on a fresh bus.
    void Init();
    void ResetSystems();

    // For inspection.
    const std::vector<KestrionSystem*>& InitCalled() const { return _initCalled; }
    const std::vector<KestrionSystem*>& LeftToCallInitialize() const { return _leftToCallInitialize; }
    const std::vector<KestrionSystem*>& AwaitingInitResponse() const { return _awaitingInitResponse; }

private:
    void HandleSync();
    static bool DependenciesReady(const KestrionSystem& system);
    bool AllReady() const;
    void OnSystemInitialized(std::size_t index);
    void Complete();

    SimpleEvent& _whenToInitialize;
    SimpleEvent& _onAllSystemsHandled;
    bool _allSystemsInitialized = false;
    std::vector<SubsystemFactory> _mockSubsystemSequence;
    std::vector<SubsystemFactory> _subsystemSequence;
    InitSequence _sequence;
    std::vector<engine::Callback<void()>> _readinessHandlers; // one per entry of the sequence
    std::vector<KestrionSystem*> _initCalled;
    std::vector<KestrionSystem*> _leftToCallInitialize;
    std::vector<KestrionSystem*> _awaitingInitResponse;
    bool _started = false; // a start signal came before
    bool _passRunning = false;
    bool _replayNeeded = false;
};
