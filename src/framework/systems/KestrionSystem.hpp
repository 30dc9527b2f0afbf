#pragma once

#include "engine/Callback.hpp"
#include "engine/Scheduler.hpp"
#include "engine/Trackable.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

class KestrionSystem;

struct DependentSystem {
    KestrionSystem* system = nullptr; // none: the dependency counts as ready
};

// A service system: started once per run by the systems initializer, it reports when it
// is ready and may wait for other systems first. With the failsafe on, a system that has
// not reported after its configured time declares itself ready and is reported as
// "system_force_init".
class KestrionSystem : public engine::Trackable {
public:
    // Where "system_force_init" goes: the system's name and the seconds it took.
    using ForceInitReporter = std::function<void(std::string_view system, double time)>;

    explicit KestrionSystem(std::string name) : _name(std::move(name)) {}
    KestrionSystem(const KestrionSystem&) = delete;
    KestrionSystem& operator=(const KestrionSystem&) = delete;
    ~KestrionSystem() override;

    // Set by the composition root once analytics is up; unset, force-inits go unreported.
    static void SetForceInitReporter(ForceInitReporter reporter);

    const std::string& Name() const { return _name; }

    virtual bool Initialized() const { return _initialized; }
    // Starts the system; overrides start their work and call this first.
    virtual void Initialize();
    // Back to "not started"; a running failsafe is stopped so it cannot end a later start early.
    virtual void Reset();
    virtual bool HasLateInitialization() const { return false; }
    void MarkInitialized();

    const std::vector<DependentSystem>& dependencies() const { return _dependencies; }
    void SetDependencies(std::vector<DependentSystem> dependencies) {
        _dependencies = std::move(dependencies);
    }
    void SetFailsafe(bool useFailsafe, float forceInitTime) {
        _useFailsafe = useFailsafe;
        _forceInitTime = forceInitTime;
    }

    engine::Event<>& onSystemInitialized() { return _onSystemInitialized; }
    engine::Event<>& onSystemLateInitialized() { return _onSystemLateInitialized; }

    float InitializationTime() const { return _initializationTime; }
    int InitializationFrames() const { return _initializationFrames; }
    bool WasForceInit() const { return _wasForceInit; }

private:
    engine::Routine ForceInitAfterDelay(float seconds);
    void StopFailsafe();

    std::string _name;
    std::vector<DependentSystem> _dependencies;
    engine::Event<> _onSystemInitialized;
    engine::Event<> _onSystemLateInitialized;
    float _initializationTime = 0.0f;
    int _initializationFrames = 0;
    bool _useFailsafe = false;
    float _forceInitTime = 0.0f;
    bool _wasForceInit = false;
    float _initStartTime = 0.0f;
    std::int64_t _initStartFrame = 0;
    bool _initialized = false;
    engine::RoutineHandle _forceInitRoutine;
    engine::Engine* _forceInitEngine = nullptr; // whose scheduler runs the failsafe
};
