#pragma once

#include "engine/Scheduler.hpp"
#include "framework/conditions/Conditions.hpp"
#include "framework/remoteconfig/KestrionGameConfig_RemoteConfig.hpp"
#include "framework/systems/KestrionSystem_ConfigurableFwd.hpp"
#include "platform/HttpClient.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
class IPreferenceStore;
class IRemoteConfigService;
} // namespace platform

class BoolEvent;
class KestrionSystemsRegistry;

extern template class KestrionSystem_Configurable<KestrionGameConfig_RemoteConfig>;

// Fetches and activates the remote values once at start-up, raises the fetch event every
// configurable variable syncs on, reports the fetch status and then counts as ready. A
// developer may name a preset of values (kept in the plain store) that the next start-up
// requests from the preset service and applies on top.
//
// Start-up never waits on the preset service for long: a failed, late or unreadable reply
// is logged and the system is ready anyway.
class RemoteConfigSystem : public KestrionSystem_Configurable<KestrionGameConfig_RemoteConfig> {
public:
    static constexpr std::string_view kSystemName = "RemoteConfigSystem";
    static constexpr std::string_view kSAVED_PRESET_NAME = "saved_preset_name";
    static constexpr std::string_view kFetchEventName = "remote_config_fetch";
    // The setting naming the preset service's base address; empty (the default) switches
    // presets off.
    static constexpr std::string_view kPresetServiceSetting = "remote_config_preset_service";

    using Parameters = std::vector<std::pair<std::string, std::string>>;
    // Where the fetch status goes: the analytics event's name and its parameters.
    using EventReporter = std::function<void(std::string_view eventName, const Parameters& parameters)>;

    struct Wiring {
        platform::IRemoteConfigService& service;
        // The plain store, which keeps the developer's preset name.
        platform::IPreferenceStore& plainStore;
        platform::IHttpClient& http;
        BoolEvent& onFetch;
        const PersistedVariables& variables;
        std::string presetServiceAddress;
        std::string applicationId;
        // Not all met: the system counts as ready and fetches nothing.
        Conditions initConditions;
        // Unset: the status is written to the log instead.
        EventReporter reportEvent;
    };

    explicit RemoteConfigSystem(Wiring wiring, std::string name = std::string(kSystemName));

    // Makes the system under its name when the start-up sequence lists it.
    static void Register(KestrionSystemsRegistry& registry, Wiring wiring);

    std::string configName() const override { return "GameConfig_RemoteConfig"; }
    bool Initialized() const override;
    void Initialize() override;
    void Reset() override;

    // Stores the preset that the next start-up applies.
    void SetConfigsForNextLoad(std::string_view presetName);

    // Every byte outside the unreserved set (letters, digits, "-", ".", "_", "~") as %XX,
    // so that a name can never change the address it goes into.
    static std::string PercentEncode(std::string_view text);
    // The preset service's list of presets, and one preset, for an application.
    static std::string PresetsAddress(std::string_view baseAddress, std::string_view applicationId);
    static std::string PresetAddress(std::string_view baseAddress, std::string_view applicationId,
                                     std::string_view presetName);

protected:
    KestrionGameConfig_RemoteConfig ReadConfig(const platform::Json& json) override;

private:
    void Fetch();
    void OnFetched(bool succeeded);
    void OnActivated(bool activated);
    void FailFetch(std::string_view reason);
    void RaiseOnFetch(bool activated);
    void ReportFetchStatus();
    void RequestPreset(const std::string& presetName);
    void OnPresetReply(const std::string& presetName, const platform::HttpResponse& response);
    void EndPresetRequest(std::string_view failure);
    // Runs `step`; an error in it ends the fetch the failure way.
    template <class F>
    void Guarded(F&& step);

    Wiring _wiring;
    platform::HttpRequestGroup _presetRequests;
    engine::DelayedCall _presetTimeout;
    bool _presetPending = false;
};
