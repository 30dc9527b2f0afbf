/*
 * Keeps an offset between the device clock and a world-time service, and counts the running time
 * without pauses. GetSyncedTime starts the SyncTime routine, which sends the request, waits for
 * the reply and lets ReadReply set _offset; the synchronised times are the device clock plus that
 * offset. One synchronisation runs at a time, tracked by _requests, _timeTag and _engine, which
 * StopSync clears together. Initialize and each qualifying resume start a new one.
 */
#include "framework/services/CloudTimeSystem.hpp"

#include "engine/Engine.hpp"
#include "engine/Time.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/services/CloudTimeSubsystem.hpp"
#include "framework/services/ServicesSettings.hpp"
#include "platform/DateTimeFormat.hpp"
#include "platform/Json.hpp"

#include <cmath>
#include <optional>

using Kestrion::Packages::Subsystem::Facade;
using Kestrion::Packages::Subsystem::Connectivity::ConnectivityCommands;
using platform::DateTime;

CloudTimeSystem::CloudTimeSystem(std::string name, platform::IHttpClient& http, Wiring wiring)
    : KestrionSystem(std::move(name)), _http(http), _wiring(std::move(wiring)) {}

CloudTimeSystem::~CloudTimeSystem() {
    // Ends the request and the routine first, as the routine works on this object's members.
    StopSync();
    if (_subscribed) {
        _wiring.pauseEvent->Unsubscribe(engine::Bind<&CloudTimeSystem::OnPause>(this));
    }
}

std::unique_ptr<Kestrion::Packages::Subsystem::Subsystem> CloudTimeSystem::CreateSubsystem() {
    return std::make_unique<CloudTimeSubsystem>(*this);
}

void CloudTimeSystem::Initialize() {
    KestrionSystem::Initialize();
    // Reset leaves _subscribed as it is, so initialising again after a reset does not subscribe
    // twice.
    if (!_subscribed && _wiring.pauseEvent != nullptr) {
        _wiring.pauseEvent->Subscribe(engine::Bind<&CloudTimeSystem::OnPause>(this));
        _subscribed = true;
    }
    Facade::CreateInstance();
    Facade::Instance()->ExecuteLazy<bool>(ConnectivityCommands::HasInternet, {},
                                          [this, life = LifeToken()](bool hasInternet) {
                                              if (life.expired()) {
                                                  return;
                                              }
                                              if (hasInternet) {
                                                  GetSyncedTime([this](DateTime) { MarkInitialized(); });
                                              } else {
                                                  MarkInitialized();
                                              }
                                          });
}

void CloudTimeSystem::Reset() {
    // Stopped before the base class resets, so that a synchronisation from before the reset does
    // not call MarkInitialized after it.
    StopSync();
    KestrionSystem::Reset();
}

void CloudTimeSystem::StopSync() {
    _requests.CancelAll();
    // The handle has meaning only in the scheduler that issued it. When another engine is current,
    // the stored one may be gone, so it is compared but not used.
    if (_timeTag && _engine == engine::Engine::Current()) {
        _engine->GetScheduler().Stop(_timeTag);
    }
    _timeTag = {};
    _engine = nullptr;
}

void CloudTimeSystem::GetSyncedTime(std::function<void(DateTime)> onSync) {
    StopSync();
    _engine = engine::Engine::Current();
    // A running engine is a precondition: without one the old synchronisation is already stopped,
    // no new one starts and onSync is not called.
    if (_engine == nullptr) {
        TimeLogger::Warn("no running engine: the time is not synchronised", {"CloudTimeSystem"});
        return;
    }
    _timeTag = _engine->GetScheduler().Start(SyncTime(std::move(onSync)), this);
}

engine::Routine CloudTimeSystem::SyncTime(std::function<void(DateTime)> onSync) {
    const std::string url = JoinUrl(_wiring.worldTimeUrl, kTimePath);
    // Shared with the request's callback; the awaiter is a named local, as g++ mishandles
    // temporaries holding captures inside a co_await.
    auto reply = std::make_shared<std::optional<platform::HttpResponse>>();
    // A ready-made reply lets the wait below finish without a request, and the empty url also
    // keeps the failure warning quiet.
    if (url.empty()) {
        *reply = platform::HttpResponse{0, {}, "no world-time address"};
    } else {
        _requests.Add(_http.Send(platform::HttpRequest::Get(url),
                                 [reply](const platform::HttpResponse& response) { *reply = response; }));
    }
    const engine::WaitUntil replied{[reply] { return reply->has_value(); }};
    co_await replied;
    if ((*reply)->Succeeded()) {
        ReadReply((*reply)->body);
    } else if (!url.empty()) {
        TimeLogger::Warn("the world-time request failed; the offset stays", {"CloudTimeSystem"});
    }
    if (onSync) {
        co_await engine::WaitForSecondsRealtime{kSyncCallbackDelay};
        // Cleared before onSync runs, so that a callback which calls GetSyncedTime does not make
        // StopSync stop the very routine it is running in.
        _timeTag = {};
        onSync(SynchedTimeUtcNow());
    } else {
        _timeTag = {};
    }
}

void CloudTimeSystem::ReadReply(const std::string& body) {
    if (_wiring.crashReporting != nullptr) {
        _wiring.crashReporting->Log("Time json: " + body);
    }
    const std::optional<platform::Json> json = platform::ParseJson(body);
    // Text that is not JSON becomes an empty string here, so it takes the same failure path as an
    // unreadable date.
    const std::string text = json ? platform::ReadString(*json, "datetime") : std::string();
    std::optional<DateTime> parsed =
        platform::ParseIso8601(text, platform::DateTimeStyles::AdjustToUniversal);
    // Checked before either field is written, so a bad reply leaves both _fetchedTime and _offset
    // untouched.
    if (!parsed) {
        ReportFailure("the world-time reply holds no readable \"datetime\"");
        return;
    }
    // A text without zone is UTC already.
    _fetchedTime = DateTime::SpecifyKind(*parsed, platform::DateTimeKind::Utc);
    // With 12:00:10 from the service and 12:00:00 on the device the offset is +10 s, so a device
    // reading of 12:05:00 later gives 12:05:10.
    _offset = _fetchedTime - DateTime::UtcNow();
}

void CloudTimeSystem::ReportFailure(const std::string& message) const {
    TimeLogger::Warn(message + "; the offset stays", {"CloudTimeSystem"});
    if (_wiring.crashReporting != nullptr) {
        _wiring.crashReporting->RecordException({"FormatException", message, {}});
    }
}

void CloudTimeSystem::OnPause(bool paused) {
    const double now = engine::Time::RealtimeSinceStartup();
    if (paused) {
        _pauseStartTime = now;
    } else {
        Facade* bus = Facade::Instance();
        // Before start-up is finished a resume must not synchronise: GetSyncedTime would replace
        // the first synchronisation and drop the callback that marks the system initialised.
        if (Initialized() && bus != nullptr &&
            bus->ExecuteWithDefault<bool>(ConnectivityCommands::HasInternet, false)) {
            GetSyncedTime();
        }
        // Counts only when a pause came before, so a resume without one adds nothing. Paused at 10
        // s and resumed at 25 s adds 15, and SecondsSinceStart at 40 s gives 25.
        if (_isPaused) {
            _pauseTime += now - _pauseStartTime;
        }
    }
    _isPaused = paused;
}

int CloudTimeSystem::SecondsSinceStart() const {
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<int>(std::nearbyint(engine::Time::RealtimeSinceStartup() - _pauseTime));
}

DateTime CloudTimeSystem::SynchedTimeNow() const {
    return DateTime::Now() + _offset;
}

DateTime CloudTimeSystem::SynchedTimeUtcNow() const {
    return DateTime::UtcNow() + _offset;
}

std::int64_t CloudTimeSystem::GetUtcTimestamp() const {
    return SynchedTimeUtcNow().ToUnixSeconds();
}

std::int64_t CloudTimeSystem::GetLocalTimestamp() const {
    return SynchedTimeNow().ToUnixSeconds();
}
