#pragma once

#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Subsystem.hpp"
#include "platform/AnalyticsService.hpp"
#include "platform/CrashReportingService.hpp"

#include <map>
#include <string>

namespace Kestrion::Tallyworks::Analytics {

// The copy of each call offered to the events debugger (EventsDebuggerCommands), if one
// is on the bus.
struct EventsDebuggerEvent {
    std::string Name; // event or property name
    std::string Type;
    std::map<std::string, platform::AnalyticsValue> Data;
};

// The hosted analytics service and its crash reporter as a receiver of
// CustomAnalyticsCommands. A payload of another type is rejected before anything runs; a
// parameter whose type and value do not agree, an exception report without an exception,
// or a command it does not serve ends in CommandNotSupported, and nothing is logged for
// that call.
class FirebaseAnalyticsSubsystem : public Packages::Subsystem::Subsystem {
public:
    FirebaseAnalyticsSubsystem(platform::IAnalyticsService& analytics,
                               platform::ICrashReportingService& crashReporting);

    std::any ExecuteCommand(const Packages::Subsystem::Command& command, const std::any& parameters) override;

private:
    using LogEventRequest = Packages::Subsystem::HandlerValue<
        decltype(Packages::Subsystem::Analytics::CustomAnalyticsCommands::LogEvent)>;
    using UserPropertyRequest = Packages::Subsystem::HandlerValue<
        decltype(Packages::Subsystem::Analytics::CustomAnalyticsCommands::SetUserProperty)>;

    void LogException(const Packages::Subsystem::Analytics::LogExceptionParameters& failure);
    void SetUserProperty(const UserPropertyRequest& property);
    void LogEvent(const LogEventRequest& request);
    static void SendToDebugger(EventsDebuggerEvent copy);

    platform::IAnalyticsService& _analytics;
    platform::ICrashReportingService& _crashReporting;
};

} // namespace Kestrion::Tallyworks::Analytics
