/*
 * Runs the analytics start-up and keeps the state behind the analytics commands. Initialize sends
 * the first-start user properties when no first opening is stored, schedules the delayed step that
 * marks the system initialized, reports memory, listens for low-memory warnings and counts the
 * session. Reset and the destructor withdraw the timer and the listener, since both call back into
 * this object. CreateSubsystem supplies the bus adapter that forwards reviews, exceptions, session
 * count queries and attempt numbering to the methods here.
 */
#include "analytics/AnalyticsSystem.hpp"

#include "analytics/AnalyticsSubsystem.hpp"
#include "engine/Engine.hpp"
#include "framework/analytics/CustomAnalyticsShortcuts.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "platform/DateTime.hpp"
#include "platform/InvariantFormat.hpp"

namespace Kestrion::Tallyworks::Analytics {

using Packages::Subsystem::Facade;
using Packages::Subsystem::Performance::PerformanceAdjustmentCommands;

namespace {

constexpr double kInitializeDelaySeconds = 1.0;

// Both branches must pass the same bounds, 1 and 101, so that the cohort range does not depend on
// whether an engine is running. Without one, a generator seeded from the device takes its place.
int DrawCohort() {
    constexpr int kCohorts = 100;
    if (engine::Engine* running = engine::Engine::Current()) {
        return running->GetRandom().Range(1, kCohorts + 1);
    }
    engine::Random random(engine::Random::SeedFromDevice());
    return random.Range(1, kCohorts + 1);
}

} // namespace

AnalyticsSystem::AnalyticsSystem(References references, std::string name)
    : KestrionSystem(std::move(name)), _firstOpenTimestamp(references.firstOpenTimestamp),
      _sessionCount(references.sessionCount), _device(references.device),
      _crashReporting(references.crashReporting), _language(references.language),
      _levelVariable(references.levelVariable) {}

// The listener captures this, so it has to be removed before the object is gone.
AnalyticsSystem::~AnalyticsSystem() {
    StopListeningToLowMemory();
    _startDelay.Cancel();
}

// The reporter is installed on the base class rather than on one object, and the lambda captures
// nothing, so it does not depend on the life of any analytics system.
void AnalyticsSystem::InstallReporters() {
    KestrionSystem::SetForceInitReporter([](std::string_view system, double time) {
        CustomAnalyticsShortcuts::LogEvent(
            "system_force_init", {Parameter("system", std::string(system)), Parameter("time", time)});
    });
}

void AnalyticsSystem::Initialize() {
    KestrionSystem::Initialize();
    // Zero stands for "never opened". SendFirstStartProperties stores the current time, so later
    // starts skip this block as long as the stored value is kept.
    if (_firstOpenTimestamp.Value() == 0) {
        SendFirstStartProperties();
    }
    // With an engine, the system is marked initialized only after the delay, so it is still
    // pending when this method returns. Without one there is no scheduler to wait on, and the step
    // runs at once, before the memory event.
    if (engine::Engine* running = engine::Engine::Current()) {
        _startDelay = running->GetScheduler().CallLater(
            kInitializeDelaySeconds, [this] { OnStartDelayElapsed(); }, engine::TimeMode::Scaled,
            LifeToken());
    } else {
        OnStartDelayElapsed();
    }
    SendMemoryEvent("memory_start");
    // Dropping an earlier registration first keeps a repeated Initialize from leaving two
    // listeners, which would send "memory_low" twice per warning.
    StopListeningToLowMemory();
    _lowMemoryListener = _device.AddLowMemoryListener([this] { SendMemoryEvent("memory_low"); });
    _sessionCount.SetValue(_sessionCount.Value() + 1);
}

// Cancelling the delay keeps a start that was under way from marking the system initialized after
// the reset. The session count and the attempt counters are left as they are.
void AnalyticsSystem::Reset() {
    KestrionSystem::Reset();
    StopListeningToLowMemory();
    _startDelay.Cancel();
}

std::unique_ptr<Packages::Subsystem::Subsystem> AnalyticsSystem::CreateSubsystem() {
    return std::make_unique<AnalyticsSubsystem>(*this);
}

void AnalyticsSystem::SendFirstStartProperties() {
    const std::int64_t now = platform::DateTime::UtcNow().ToUnixSeconds();
    // Stored before anything is sent, so a failure further down does not make the next start count
    // as the first one again.
    _firstOpenTimestamp.SetValue(now);
    const std::string timestamp = std::to_string(now);
    // Both properties use the single clock reading above and therefore always match.
    CustomAnalyticsShortcuts::SetUserProperty("custom_first_open_a", timestamp);
    CustomAnalyticsShortcuts::SetUserProperty("custom_first_open_b", timestamp);
    CustomAnalyticsShortcuts::SetUserProperty("split_test_cohort", std::to_string(DrawCohort()));
    CustomAnalyticsShortcuts::SetUserProperty("split_test_name", std::nullopt);
    // Height comes first: a screen 1080 wide and 2400 high is reported as "2400x1080".
    CustomAnalyticsShortcuts::SetUserProperty("screen_resolution", std::to_string(_device.ScreenHeight()) +
                                                                       "x" +
                                                                       std::to_string(_device.ScreenWidth()));
    CustomAnalyticsShortcuts::SetUserProperty("screen_dpi", platform::FormatFloat(_device.ScreenDpi()));
    CustomAnalyticsShortcuts::SetUserProperty("device_name", _device.DeviceName());
    CustomAnalyticsShortcuts::SetUserProperty("device_model", _device.DeviceModel());
    CustomAnalyticsShortcuts::SetUserProperty("processor_type", _device.ProcessorType());
    // The callback may run long after this method, so it captures nothing and relies only on the
    // properties it is given.
    if (Facade* bus = Facade::Instance()) {
        // The performance service may come up later; its scores are sent when it does.
        bus->ExecuteLazy<NamedTexts>(PerformanceAdjustmentCommands::PerformanceParameters, {},
                                     [](const NamedTexts& properties) {
                                         for (const auto& [name, value] : properties) {
                                             CustomAnalyticsShortcuts::SetUserProperty(name, value);
                                         }
                                     });
    }
}

// The system is marked initialized whether or not there is an advertising id; an empty id only
// leaves the crash reports without a key and user.
void AnalyticsSystem::OnStartDelayElapsed() {
    MarkInitialized();
    const std::string advertisingId(_device.AdvertisingId());
    if (!advertisingId.empty()) {
        _crashReporting.SetCustomKey("idfa", advertisingId);
        _crashReporting.SetUserId(advertisingId);
    }
}

// The event is sent even when there is no bus, just without parameters.
void AnalyticsSystem::SendMemoryEvent(const std::string& name) {
    NamedTexts memory;
    if (Facade* bus = Facade::Instance()) {
        bus->ExecuteTry(PerformanceAdjustmentCommands::NativePerformanceParameters, memory);
    }
    std::vector<Parameter> parameters;
    // The loop variable is a non-const reference so that the texts can be moved out; memory is not
    // read again afterwards.
    for (auto& [parameterName, value] : memory) {
        parameters.emplace_back(std::move(parameterName), std::move(value));
    }
    CustomAnalyticsShortcuts::LogEvent(name, std::move(parameters));
}

// Clearing the handle after the removal makes further calls do nothing, which lets Initialize,
// Reset and the destructor all call this without knowing the current state.
void AnalyticsSystem::StopListeningToLowMemory() {
    if (_lowMemoryListener) {
        _device.RemoveLowMemoryListener(*_lowMemoryListener);
        _lowMemoryListener.reset();
    }
}

// Missing variables do not hold back the review: the level becomes -1 and the locale an empty
// text.
void AnalyticsSystem::SendAppReviewEvent(int stars) {
    CustomAnalyticsShortcuts::LogEvent(
        "review",
        {Parameter("level", _levelVariable != nullptr ? _levelVariable->Value() : -1),
         Parameter("rating", stars),
         Parameter("locale", std::string(_language != nullptr ? LanguageName(_language->Value()) : ""))});
}

void AnalyticsSystem::LogException(std::exception_ptr exception, std::string path) {
    CustomAnalyticsShortcuts::LogException(std::move(exception), std::move(path));
}

// Each pair of format and placement has its own count, so "rewarded" with "menu" is kept under
// "rewarded_menu". The increment comes before the return: a stored 2 becomes 3, and 3 is reported.
int AnalyticsSystem::NextAttempt(const std::string& format, const std::string& placement) {
    return ++_attempts[format + "_" + placement];
}

} // namespace Kestrion::Tallyworks::Analytics
