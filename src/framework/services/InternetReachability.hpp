#pragma once

#include "engine/Callback.hpp"
#include "engine/Routine.hpp"
#include "framework/serializers/CustomSerializer_JSONRecord.hpp"
#include "framework/systems/ISubsystemCreatorGeneric.hpp"
#include "framework/systems/KestrionSystem_ConfigurableFwd.hpp"
#include "platform/ConnectivityProbe.hpp"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Engine;
}

struct InternetReachabilitySettings {
    double checkInterval = 3.0;
    double recheckWait = 0.01;
    int retryAttempts = 3;
};
TALLYWORKS_JSON_RECORD_DECLARE(InternetReachabilitySettings)

extern template class KestrionSystem_Configurable<InternetReachabilitySettings>;

// Whether the internet is reachable, checked for the whole run: every few seconds, unless
// the platform already says there is no network, a probe sequence (a few attempts at the
// probe page) runs without holding up the next check, one sequence at a time; each result
// that differs from the last, as well as the very first, is announced. Ready after the
// first result, or at once without a network. Timings come from "GameConfig_InternetReachability", or the
// defaults without one.
class InternetReachability : public KestrionSystem_Configurable<InternetReachabilitySettings>,
                             public ISubsystemCreatorGeneric {
public:
    InternetReachability(std::string name, platform::IConnectivityProbe& probe);
    ~InternetReachability() override;

    std::string configName() const override { return "GameConfig_" + Name(); }

    void Initialize() override;
    void Reset() override;
    std::unique_ptr<Kestrion::Packages::Subsystem::Subsystem> CreateSubsystem() override;

    bool hasInternet() const { return _hasInternet; }
    // Seconds the last probe attempt took.
    float rtt() const { return _rtt; }
    engine::Event<bool>& onInternetConnectionChanged() { return _onInternetConnectionChanged; }

private:
    engine::Routine Watch();
    engine::Routine ProbeSequence(std::function<void(bool)> done);
    void OnProbeResult(bool reachable);
    void StopRoutines();

    platform::IConnectivityProbe& _probe;
    InternetReachabilitySettings _settings;
    bool _hasInternet = false;
    bool _hadResult = false;
    bool _probing = false;
    float _rtt = 0.0f;
    engine::Event<bool> _onInternetConnectionChanged;
    engine::Engine* _engine = nullptr; // whose scheduler runs the watch
};
