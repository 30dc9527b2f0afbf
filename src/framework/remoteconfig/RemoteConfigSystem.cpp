/*
 * Runs the start-up chain Initialize, Fetch, OnFetched, OnActivated and, if a preset name is
 * stored, RequestPreset. Each step is started from the callback of the one before, and those
 * callbacks test a life token before they touch the system. An error in the fetch part goes
 * through Guarded to FailFetch, while a preset request ends in EndPresetRequest. Both ends mark
 * the system as ready, because dependants wait for that. `_presetPending` decides which of several
 * possible endings of a preset request counts.
 */
#include "framework/remoteconfig/RemoteConfigSystem.hpp"

#include "engine/Engine.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/systems/KestrionSystem_Configurable.hpp"
#include "framework/systems/KestrionSystemsRegistry.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/RemoteConfigService.hpp"

#include <cctype>
#include <chrono>
#include <exception>
#include <memory>

// The header declares this instantiation extern, so it has to be made in one source file or the
// program would not link.
template class KestrionSystem_Configurable<KestrionGameConfig_RemoteConfig>;

namespace {

constexpr std::string_view kPresetsPath = "gamesmanager/v1/remote_config/";

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // The cast matters: std::tolower is undefined for a negative char other than EOF.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

// Base "host" and application "my app" give "host/gamesmanager/v1/remote_config/my%20app/presets",
// and base "host/" gives the same. An empty base gets no slash.
std::string PresetsRoot(std::string_view baseAddress, std::string_view applicationId) {
    std::string address(baseAddress);
    if (!address.empty() && address.back() != '/') {
        address += '/';
    }
    return address + std::string(kPresetsPath) + RemoteConfigSystem::PercentEncode(applicationId) +
           "/presets";
}

} // namespace

RemoteConfigSystem::RemoteConfigSystem(Wiring wiring, std::string name)
    : KestrionSystem_Configurable(std::move(name)), _wiring(std::move(wiring)) {}

void RemoteConfigSystem::Register(KestrionSystemsRegistry& registry, Wiring wiring) {
    // The factory keeps its own wiring and copies it into each system it makes. The references
    // inside still point at the caller's objects, which must outlive those systems.
    registry.RegisterSystem(std::string(kSystemName), [wiring = std::move(wiring)](const std::string& name) {
        return std::make_unique<RemoteConfigSystem>(wiring, name);
    });
}

KestrionGameConfig_RemoteConfig RemoteConfigSystem::ReadConfig(const platform::Json& json) {
    KestrionGameConfig_RemoteConfig read = json.get<KestrionGameConfig_RemoteConfig>();
    // `objects` follows the order of the keys, and a key listed twice is added twice. An unknown
    // key costs a warning but does not stop the configuration from being read.
    for (const std::string& key : read.objectKeys) {
        if (const PersistedVariable* variable = _wiring.variables.Find(key)) {
            read.objects.push_back(*variable);
        } else {
            RemoteConfigLogger::Warn("preset object " + key + " is no variable", {"RemoteConfigSystem"});
        }
    }
    return read;
}

// With unmet conditions this is true even before Initialize has run. Code that needs to know
// whether the system was really marked must ask KestrionSystem::Initialized() instead.
bool RemoteConfigSystem::Initialized() const {
    return KestrionSystem::Initialized() || !_wiring.initConditions.ConditionsMet();
}

void RemoteConfigSystem::Initialize() {
    KestrionSystem_Configurable::Initialize();
    if (!_wiring.initConditions.ConditionsMet()) {
        // Dependants hear of it like of any other start.
        MarkInitialized();
        return;
    }
    Fetch();
}

void RemoteConfigSystem::Reset() {
    KestrionSystem_Configurable::Reset();
    _presetRequests.CancelAll();
    _presetTimeout.Cancel();
    // With the flag cleared, an ending that still arrives for the old request does nothing in
    // EndPresetRequest.
    _presetPending = false;
}

void RemoteConfigSystem::SetConfigsForNextLoad(std::string_view presetName) {
    _wiring.plainStore.SetString(kSAVED_PRESET_NAME, presetName);
    _wiring.plainStore.Flush();
}

std::string RemoteConfigSystem::PercentEncode(std::string_view text) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        // As an unsigned value the byte is valid for std::isalnum, and its upper half stays within
        // the 16 digits. A slash is 0x2F, so "a/b c" becomes "a%2Fb%20c".
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

std::string RemoteConfigSystem::PresetsAddress(std::string_view baseAddress, std::string_view applicationId) {
    return PresetsRoot(baseAddress, applicationId);
}

std::string RemoteConfigSystem::PresetAddress(std::string_view baseAddress, std::string_view applicationId,
                                              std::string_view presetName) {
    return PresetsRoot(baseAddress, applicationId) + "/" + PercentEncode(presetName);
}

// Callbacks need their own guard: they may run after Fetch has returned, when the try block around
// the first call is no longer there to catch anything.
template <class F>
void RemoteConfigSystem::Guarded(F&& step) {
    try {
        step();
    } catch (const std::exception& error) {
        FailFetch(error.what());
    } catch (...) {
        FailFetch("unknown error");
    }
}

void RemoteConfigSystem::Fetch() {
    Guarded([this] {
        _wiring.service.Fetch(std::chrono::seconds(0), [this, life = LifeToken()](bool succeeded) {
            if (!life.expired()) {
                // Guarded again, as an error thrown here would otherwise escape into the service
                // that makes the call.
                Guarded([this, succeeded] { OnFetched(succeeded); });
            }
        });
    });
}

void RemoteConfigSystem::OnFetched(bool succeeded) {
    if (!succeeded) {
        FailFetch("the fetch failed");
        return;
    }
    _wiring.service.Activate([this, life = LifeToken()](bool activated) {
        if (!life.expired()) {
            Guarded([this, activated] { OnActivated(activated); });
        }
    });
}

// The order decides which value wins. The event makes the variables take their remote values
// first, and the preset is then loaded over them; a later fetch event would put the remote values
// back. If a listener throws, Guarded calls FailFetch, which raises the event a second time with
// false.
void RemoteConfigSystem::OnActivated(bool activated) {
    RaiseOnFetch(activated);
    ReportFetchStatus();
    const std::optional<std::string> preset = _wiring.plainStore.GetString(kSAVED_PRESET_NAME);
    if (preset && !preset->empty()) {
        RequestPreset(*preset);
    } else {
        MarkInitialized();
    }
}

void RemoteConfigSystem::FailFetch(std::string_view reason) {
    // Nothing may stop this path: dependants wait for the system to be ready.
    RemoteConfigLogger::Warn("remote values not fetched: " + std::string(reason), {"RemoteConfigSystem"});
    try {
        // Listeners are called even though the fetch failed. Configurable variables ignore the
        // flag and sync with whatever the service holds, or fall back to their defaults.
        RaiseOnFetch(false);
    } catch (const std::exception& error) {
        RemoteConfigLogger::Error("a fetch listener failed: " + std::string(error.what()),
                                  {"RemoteConfigSystem"});
    }
    // The base's flag is asked because this class's own Initialized is also true for unmet
    // conditions, which would skip the mark. Marking comes before the report, so a failing report
    // cannot delay dependants.
    if (!KestrionSystem::Initialized()) {
        MarkInitialized();
    }
    try {
        ReportFetchStatus();
    } catch (const std::exception& error) {
        RemoteConfigLogger::Error("fetch status not reported: " + std::string(error.what()),
                                  {"RemoteConfigSystem"});
    }
}

void RemoteConfigSystem::RaiseOnFetch(bool activated) {
    _wiring.onFetch.Invoke(activated);
}

void RemoteConfigSystem::ReportFetchStatus() {
    const platform::ConfigInfo info = _wiring.service.Info();
    Parameters parameters;
    // When there has been no fetch yet, the event still goes out, but without parameters. A
    // failure carries a reason only if the service gives one, in lower case.
    switch (info.lastFetchStatus) {
    case platform::LastFetchStatus::Success:
        parameters.emplace_back("status", "success");
        break;
    case platform::LastFetchStatus::Failure:
        parameters.emplace_back("status", "failure");
        if (info.lastFetchFailureReason) {
            parameters.emplace_back("reason", LowerCase(platform::ToString(*info.lastFetchFailureReason)));
        }
        break;
    case platform::LastFetchStatus::Pending:
        parameters.emplace_back("status", "pending");
        break;
    case platform::LastFetchStatus::NoFetchYet:
        break;
    }
    if (_wiring.reportEvent) {
        _wiring.reportEvent(kFetchEventName, parameters);
        return;
    }
    // Without a reporter the same data becomes one log line, such as "remote_config_fetch
    // status=success".
    std::string line(kFetchEventName);
    for (const auto& [name, value] : parameters) {
        line += " " + name + "=" + value;
    }
    RemoteConfigLogger::Info(line, {"RemoteConfigSystem"});
}

void RemoteConfigSystem::RequestPreset(const std::string& presetName) {
    if (_wiring.presetServiceAddress.empty()) {
        // EndPresetRequest returns early unless a request is pending. Without this line the system
        // would never be marked ready on this path.
        _presetPending = true;
        EndPresetRequest("preset '" + presetName + "' asked for, but no preset service address is set");
        return;
    }
    const KestrionGameConfig_RemoteConfig* settings = config();
    const double timeout = settings != nullptr ? settings->presetRequestTimeout : 5.0;
    platform::HttpRequest request = platform::HttpRequest::Get(
        PresetAddress(_wiring.presetServiceAddress, _wiring.applicationId, presetName));
    // Seconds become whole milliseconds, so 2.5 gives 2500.
    request.timeout = std::chrono::milliseconds(static_cast<std::int64_t>(timeout * 1000.0));
    // The flag and the timer are set before Send. A client that answers inside Send then finds a
    // pending request to end and a timer to cancel.
    _presetPending = true;
    // The client's own time-out ends the transfer; this one ends the wait even for a
    // client that never answers.
    if (engine::Engine* running = engine::Engine::Current()) {
        // The wait runs on unscaled time, so slowing or pausing the game does not lengthen it.
        // When no engine is running there is no timer, and the wait relies on the client's own
        // time-out.
        _presetTimeout = running->GetScheduler().CallLater(
            timeout,
            [this, presetName, timeout] {
                // The transfer is cancelled first, so that a late reply does not load its values
                // after the system has been declared ready.
                _presetRequests.CancelAll();
                EndPresetRequest("preset '" + presetName + "' not answered within " +
                                 std::to_string(static_cast<int>(timeout)) + " s");
            },
            engine::TimeMode::Unscaled, LifeToken());
    }
    _presetRequests.Add(_wiring.http.Send(
        std::move(request), [this, life = LifeToken(), presetName](const platform::HttpResponse& response) {
            if (!life.expired()) {
                OnPresetReply(presetName, response);
            }
        }));
}

void RemoteConfigSystem::OnPresetReply(const std::string& presetName,
                                       const platform::HttpResponse& response) {
    if (!response.Succeeded()) {
        EndPresetRequest(
            "preset '" + presetName + "' request failed: " +
            (response.error.empty() ? "status " + std::to_string(response.statusCode) : response.error));
        return;
    }
    const std::optional<platform::Json> reply = platform::ParseJson(response.body);
    if (!reply || !reply->is_object()) {
        EndPresetRequest("preset '" + presetName + "' reply is not a JSON object");
        return;
    }
    KestrionGameConfig_RemoteConfig::Values values;
    // Variables load from text, so other JSON values are written out compactly: {"a": 3, "b": "x",
    // "c": null} gives "3" for a and "x" for b. The null is left out, and that variable keeps its
    // value.
    for (const auto& [name, value] : reply->items()) {
        if (!value.is_null()) {
            values[name] = value.is_string() ? value.get<std::string>() : platform::DumpCompact(value);
        }
    }
    if (const KestrionGameConfig_RemoteConfig* settings = config()) {
        settings->SetValuesFromDictionary(values);
    }
    // The values are loaded before this call marks the system ready, so dependants start with the
    // preset in place. An empty text means success and logs nothing.
    EndPresetRequest({});
}

// Reply, time-out and missing address all end here. The first to arrive clears the flag and the
// later ones return at once, so a request logs at most one failure and marks the system ready
// once.
void RemoteConfigSystem::EndPresetRequest(std::string_view failure) {
    if (!_presetPending) {
        return;
    }
    _presetPending = false;
    _presetTimeout.Cancel();
    if (!failure.empty()) {
        RemoteConfigLogger::Error(std::string(failure), {"RemoteConfigSystem"});
    }
    MarkInitialized();
}
