#pragma once

#include "engine/Routine.hpp"
#include "engine/Scheduler.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/systems/ISubsystemCreatorGeneric.hpp"
#include "framework/systems/KestrionSystem.hpp"
#include "platform/CrashReportingService.hpp"
#include "platform/DateTime.hpp"
#include "platform/HttpClient.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Engine;
}

// The device clock corrected by a public world-time service, and the seconds the app has
// run without its pauses. Synchronised at start (when the internet is reachable) and on
// every resume; a failed or unreadable reply keeps the offset it had, so a good offset is
// never lost to a bad answer. Without a service address it stays on the device clock.
class CloudTimeSystem : public KestrionSystem, public ISubsystemCreatorGeneric {
public:
    static constexpr const char* kTimePath = "api/timezone/Europe/London";
    static constexpr double kSyncCallbackDelay = 0.25;

    struct Wiring {
        // The world-time service's base address; empty: offline.
        std::string worldTimeUrl;
        BoolEvent* pauseEvent = nullptr;
        platform::ICrashReportingService* crashReporting = nullptr;
    };

    inline static const platform::DateTime EpochStartTime = platform::DateTime::UnixEpoch;

    CloudTimeSystem(std::string name, platform::IHttpClient& http, Wiring wiring);
    ~CloudTimeSystem() override;

    void Initialize() override;
    void Reset() override;
    std::unique_ptr<Kestrion::Packages::Subsystem::Subsystem> CreateSubsystem() override;

    // Starts a synchronisation, replacing one still running; `onSync`, when given, gets
    // the synchronised time 0.25 s after the reply.
    void GetSyncedTime(std::function<void(platform::DateTime)> onSync = {});
    void OnPause(bool paused);

    // Real seconds since start-up less the paused time, halves rounded to even.
    int SecondsSinceStart() const;
    platform::DateTime SynchedTimeNow() const;
    platform::DateTime SynchedTimeUtcNow() const;
    // Whole seconds from 1970-01-01 to the synchronised UTC (or local) time, fraction cut off.
    std::int64_t GetUtcTimestamp() const;
    std::int64_t GetLocalTimestamp() const;

    platform::TimeSpan offset() const { return _offset; }
    platform::DateTime fetchedTime() const { return _fetchedTime; }

private:
    engine::Routine SyncTime(std::function<void(platform::DateTime)> onSync);
    void ReadReply(const std::string& body);
    void ReportFailure(const std::string& message) const;
    void StopSync();

    platform::IHttpClient& _http;
    Wiring _wiring;
    platform::HttpRequestGroup _requests;
    platform::TimeSpan _offset;
    platform::DateTime _fetchedTime;
    bool _isPaused = false;
    double _pauseTime = 0.0;
    double _pauseStartTime = 0.0;
    bool _subscribed = false;
    engine::RoutineHandle _timeTag;
    engine::Engine* _engine = nullptr; // whose scheduler runs the synchronisation
};
