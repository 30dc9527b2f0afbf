#pragma once

#include "ads/ANRDeviceGroupRules.hpp"
#include "analytics/LongVariable.hpp"
#include "framework/systems/ISubsystemCreatorGeneric.hpp"
#include "framework/systems/KestrionSystem.hpp"
#include "platform/HttpClient.hpp"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The app-not-responding monitor: at start it asks the check service when this device
// last stopped responding, keeps the answer, and turns the remote device-group rules
// into the actions the ads service applies to this device. The request carries the
// advertising id, so it is private; any failure leaves the stored time as it was and the
// monitor is ready all the same.
class ANRMonitorSystem : public KestrionSystem, public ISubsystemCreatorGeneric {
public:
    static constexpr std::string_view kSystemName = "ANRMonitorSystem";
    static constexpr std::chrono::milliseconds kTimeout{10000};

    struct Wiring {
        // None, or an empty address: no check, the stored time stands.
        platform::IHttpClient* http = nullptr;
        std::string checkUrl;
        std::string projectId;
        std::string advertisingId;
        std::string deviceModel;
        // Persisted Unix seconds of the last event; 0 for none.
        Kestrion::Tallyworks::Analytics::LongVariable* lastANRTimestamp = nullptr;
        const ANRDeviceGroupRules_Configurable* rules = nullptr;
    };

    explicit ANRMonitorSystem(Wiring wiring, std::string name = std::string(kSystemName));

    void Initialize() override;
    void Reset() override;
    std::unique_ptr<Kestrion::Packages::Subsystem::Subsystem> CreateSubsystem() override;

    const DeviceGroupActions& GetDeviceGroupActions() const { return _actions; }

private:
    void OnReply(const platform::HttpResponse& reply);
    void Finish();

    Wiring _wiring;
    DeviceGroupActions _actions;
    platform::HttpRequestGroup _requests;
};
