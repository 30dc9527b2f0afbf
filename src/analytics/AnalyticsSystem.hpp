#pragma once

#include "analytics/LongVariable.hpp"
#include "engine/Scheduler.hpp"
#include "framework/systems/ISubsystemCreatorGeneric.hpp"
#include "framework/systems/KestrionSystem.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "platform/CrashReportingService.hpp"
#include "platform/DeviceInfo.hpp"

#include <exception>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Kestrion::Tallyworks::Analytics {

// Named texts in the service's order: what the performance service answers to
// PerformanceParameters and NativePerformanceParameters.
using NamedTexts = std::vector<std::pair<std::string, std::string>>;

// The analytics service system: the user properties of the first start, memory reports,
// the session count, and the structured AnalyticsCommands (served by AnalyticsSubsystem)
// turned into events. Everything goes out through CustomAnalyticsShortcuts.
class AnalyticsSystem : public KestrionSystem, public ISubsystemCreatorGeneric {
public:
    struct References {
        LongVariable& firstOpenTimestamp; // persisted Unix seconds; 0 until the first start
        IntVariable& sessionCount;        // persisted
        platform::DeviceInfo& device;
        platform::ICrashReportingService& crashReporting;
        LanguageVariable* language = nullptr;
        IntVariable* levelVariable = nullptr;
    };

    explicit AnalyticsSystem(References references, std::string name = "AnalyticsSystem");
    ~AnalyticsSystem() override;

    // Sends "system_force_init" for every service system that had to be forced ready.
    // The composition root calls it once, before the systems start.
    static void InstallReporters();

    void Initialize() override;
    void Reset() override;
    std::unique_ptr<Packages::Subsystem::Subsystem> CreateSubsystem() override;

    void SendAppReviewEvent(int stars);
    void LogException(std::exception_ptr exception, std::string path);

    // The run's ad show attempt for this format and placement, counted from 1.
    int NextAttempt(const std::string& format, const std::string& placement);
    int SessionCount() const { return _sessionCount.Value(); }

private:
    void SendFirstStartProperties();
    void OnStartDelayElapsed();
    void SendMemoryEvent(const std::string& name);
    void StopListeningToLowMemory();

    LongVariable& _firstOpenTimestamp;
    IntVariable& _sessionCount;
    platform::DeviceInfo& _device;
    platform::ICrashReportingService& _crashReporting;
    LanguageVariable* _language;
    IntVariable* _levelVariable;
    std::map<std::string, int> _attempts;
    std::optional<platform::ListenerList<>::Id> _lowMemoryListener;
    engine::DelayedCall _startDelay;
};

} // namespace Kestrion::Tallyworks::Analytics
