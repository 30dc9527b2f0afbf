/*
 * Watches connectivity with two routines on the engine's scheduler. The outer one loops for the
 * run, asks the platform whether a network exists and, if so, starts the inner one, which probes
 * up to the configured number of attempts and hands back a single result. Both are started with
 * this object as owner, so one stop call ends them together. The probing flag is what keeps
 * sequences from overlapping.
 */
#include "framework/services/InternetReachability.hpp"

#include "engine/Engine.hpp"
#include "engine/Time.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/serializers/JsonRecord.hpp"
#include "framework/services/ConnectivitySubsystem.hpp"
#include "framework/systems/KestrionSystem_Configurable.hpp"

template class KestrionSystem_Configurable<InternetReachabilitySettings>;

InternetReachability::InternetReachability(std::string name, platform::IConnectivityProbe& probe)
    : KestrionSystem_Configurable(std::move(name)), _probe(probe) {}

InternetReachability::~InternetReachability() {
    StopRoutines();
}

void InternetReachability::Initialize() {
    KestrionSystem::Initialize();
    // Ends the routines of an earlier call, so initializing twice does not leave two watches
    // running. It has to come before the engine pointer is replaced below, because stopping goes
    // through the old one.
    StopRoutines();
    _hadResult = false;
    if (const InternetReachabilitySettings* configured = config()) {
        _settings = *configured;
    }
    _engine = engine::Engine::Current();
    if (_engine == nullptr) {
        ConnectivityLogger::Warn("no running engine: connectivity is not watched", {"InternetReachability"});
        return;
    }
    // On the engine's scheduler: the watch lasts for the run, whatever the scene.
    _engine->GetScheduler().Start(Watch(), this);
}

void InternetReachability::Reset() {
    StopRoutines();
    KestrionSystem::Reset();
}

std::unique_ptr<Kestrion::Packages::Subsystem::Subsystem> InternetReachability::CreateSubsystem() {
    return std::make_unique<ConnectivitySubsystem>(*this);
}

void InternetReachability::StopRoutines() {
    // The stored engine is used only while it is still the current one; after an engine change the
    // pointer is dropped without being followed.
    if (_engine != nullptr && _engine == engine::Engine::Current()) {
        _engine->GetScheduler().StopAll(this);
    }
    _engine = nullptr;
    // A stopped sequence never reports back, so a flag left true would keep every later watch from
    // probing.
    _probing = false;
}

engine::Routine InternetReachability::Watch() {
    while (true) {
        if (!_probe.NetworkReachable()) {
            // Nothing to probe: no network is no internet, at once.
            const bool had = _hasInternet;
            // Stored before the event goes out, so a listener that asks for the state sees the new
            // value. A start without a network announces nothing, and the first probe result
            // afterwards still counts as the first.
            _hasInternet = false;
            if (had) {
                _onInternetConnectionChanged.Invoke(false);
            }
            if (!Initialized()) {
                MarkInitialized();
            }
        } else if (!_probing) {
            // One sequence at a time: a slow one is not overtaken, so no older result can
            // land after a newer one.
            _probing = true;
            _engine->GetScheduler().Start(ProbeSequence([this, life = LifeToken()](bool reachable) {
                                              // The token is tested before any member is touched,
                                              // since the callback holds a plain pointer to this
                                              // object.
                                              if (!life.expired()) {
                                                  _probing = false;
                                                  OnProbeResult(reachable);
                                              }
                                          }),
                                          this);
        }
        // The interval runs from the check, not from the end of the sequence it started; a check
        // that finds a sequence still pending just waits again.
        co_await engine::WaitForSecondsRealtime{_settings.checkInterval};
    }
}

engine::Routine InternetReachability::ProbeSequence(std::function<void(bool)> done) {
    // The first success ends the sequence; false is reported only after the last attempt fails, or
    // at once when the attempt count is zero or less.
    for (int attempt = 0; attempt < _settings.retryAttempts; ++attempt) {
        const double start = engine::Time::RealtimeSinceStartup();
        // Reads as 0 while an attempt is pending.
        _rtt = 0.0f;
        // Shared with the probe's callback, which may come after this routine is stopped.
        auto answer = std::make_shared<std::optional<bool>>();
        _probe.Probe([answer](bool reachable) { *answer = reachable; });
        // A named awaiter: g++ mishandles temporaries holding captures inside a co_await.
        const engine::WaitUntil answered{[answer] { return answer->has_value(); }};
        co_await answered;
        _rtt = static_cast<float>(engine::Time::RealtimeSinceStartup() - start);
        if (**answer) {
            done(true);
            co_return;
        }
        // No pause follows the last attempt: with 3 attempts there are at most 2 pauses.
        if (_settings.recheckWait > 0.0 && attempt + 1 < _settings.retryAttempts) {
            co_await engine::WaitForSecondsRealtime{_settings.recheckWait};
        }
    }
    done(false);
}

void InternetReachability::OnProbeResult(bool reachable) {
    // The state starts as false, so without the first-result test an initial failure would look
    // like no change and go unannounced.
    const bool announce = !_hadResult || reachable != _hasInternet;
    _hadResult = true;
    if (announce) {
        _hasInternet = reachable;
        _onInternetConnectionChanged.Invoke(reachable);
    }
    if (!Initialized()) {
        MarkInitialized();
    }
}

TALLYWORKS_JSON_RECORD_DEFINE(InternetReachabilitySettings, checkInterval, recheckWait, retryAttempts)
