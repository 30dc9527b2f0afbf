/*
 * Turns custom analytics commands into calls on the analytics service and the crash reporter.
 * ExecuteCommand wraps the base class's dispatch, which picks the handler, and folds every failure
 * into CommandNotSupported. The handlers convert the payload in full first and call the service
 * after that, so a conversion error leaves nothing half sent. Events and user properties are then
 * copied to the events debugger over the bus; exception reports are not.
 */
#include "analytics/FirebaseAnalyticsSubsystem.hpp"

#include "framework/Singleton.hpp"
#include "framework/analytics/CustomAnalyticsShortcuts.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/localization/LogExceptionParameters.hpp"

#include <stdexcept>
#include <tuple>
#include <variant>

namespace Kestrion::Tallyworks::Analytics {

using Packages::Subsystem::Command;
using Packages::Subsystem::CommandNotSupported;
using Packages::Subsystem::Facade;
using Packages::Subsystem::Overloaded;
using Packages::Subsystem::Analytics::CustomAnalyticsCommands;
using Packages::Subsystem::Analytics::LogExceptionParameters;
using Packages::Subsystem::EventsDebugger::EventsDebuggerCommands;

namespace {

constexpr const char* kDebuggerType = "Firebase";

// The any_cast needs the exact stored type and converts nothing: a Long parameter holding an int
// throws, just as one holding a string does. The throw after the switch catches a type outside the
// three cases.
platform::AnalyticsValue Convert(const Parameter& parameter) {
    switch (parameter.parameterType) {
    case ParameterType::String:
        return std::any_cast<std::string>(parameter.parameterValue);
    case ParameterType::Long:
        return std::any_cast<std::int64_t>(parameter.parameterValue);
    case ParameterType::Double:
        return std::any_cast<double>(parameter.parameterValue);
    }
    throw std::invalid_argument("Parameter value type not supported");
}

// The one-parameter form: (name, parameter name, value).
template <class V>
platform::AnalyticsEvent OneParameter(const std::tuple<std::string, std::string, V>& triple) {
    platform::AnalyticsValue value;
    // An int is widened to the 64-bit form that Convert also yields for integers; other value
    // types are passed on as they are.
    if constexpr (std::is_same_v<V, int>) {
        value = static_cast<std::int64_t>(std::get<2>(triple));
    } else {
        value = std::get<2>(triple);
    }
    return {std::get<0>(triple), {{std::get<1>(triple), std::move(value)}}};
}

// Null is tested first because rethrowing a null exception_ptr is undefined behaviour. The rethrow
// is how the stored exception's type and message are reached: catching by reference keeps the
// dynamic type, so typeid names the class that was thrown. Something not derived from
// std::exception is reported as "unknown" with no message.
platform::CrashException ToCrashException(const std::exception_ptr& exception) {
    if (exception == nullptr) {
        throw std::invalid_argument("no exception to report");
    }
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        return {SingletonDetail::TypeName(typeid(error)), error.what(), ""};
    } catch (...) {
        return {"unknown", "", ""};
    }
}

} // namespace

FirebaseAnalyticsSubsystem::FirebaseAnalyticsSubsystem(platform::IAnalyticsService& analytics,
                                                       platform::ICrashReportingService& crashReporting)
    : _analytics(analytics), _crashReporting(crashReporting) {
    Handle(CustomAnalyticsCommands::LogException, &FirebaseAnalyticsSubsystem::LogException);
    Handle(CustomAnalyticsCommands::SetUserProperty, &FirebaseAnalyticsSubsystem::SetUserProperty);
    Handle(CustomAnalyticsCommands::LogEvent, &FirebaseAnalyticsSubsystem::LogEvent);
}

// The original error is dropped here whatever its type, so a handler that needs its cause known
// must log it itself.
std::any FirebaseAnalyticsSubsystem::ExecuteCommand(const Command& command, const std::any& parameters) {
    try {
        return Subsystem::ExecuteCommand(command, parameters);
    } catch (...) {
        // The sender learns only that this receiver could not take the call.
    }
    throw CommandNotSupported(command);
}

void FirebaseAnalyticsSubsystem::LogException(const LogExceptionParameters& failure) {
    // Converted before the path is logged, so a report without an exception throws with no stray
    // path left in the crash log.
    platform::CrashException report = ToCrashException(failure.exception);
    if (!failure.path.empty()) {
        _crashReporting.Log(failure.path);
    }
    _crashReporting.RecordException(std::move(report));
}

void FirebaseAnalyticsSubsystem::SetUserProperty(const UserPropertyRequest& property) {
    // An absent value reaches the service as absent, but the debugger's copy shows it as "", so
    // the two cases look alike there.
    _analytics.SetUserProperty(property.first, property.second);
    SendToDebugger({property.first, kDebuggerType, {{property.first, property.second.value_or("")}}});
}

void FirebaseAnalyticsSubsystem::LogEvent(const LogEventRequest& request) {
    // Brings each payload form to one AnalyticsEvent. The generic lambda takes the forms the three
    // typed ones do not match, which are the (name, parameter name, value) triples.
    platform::AnalyticsEvent event = std::visit(
        Overloaded{[](const std::string& name) {
                       return platform::AnalyticsEvent{name, {}};
                   },
                   [](const ParametersEvent& list) {
                       platform::AnalyticsEvent converted{list.first, {}};
                       // Converted in full before anything is logged: one bad parameter drops the event.
                       for (const Parameter& parameter : list.second) {
                           converted.parameters.push_back({parameter.parameterName, Convert(parameter)});
                       }
                       return converted;
                   },
                   [](const PlatformParametersEvent& ready) {
                       return platform::AnalyticsEvent{ready.first, ready.second};
                   },
                   [](const auto& triple) { return OneParameter(triple); }},
        request);
    // The copy must be made before the service call, which moves the name and parameters out of
    // the event. Its Data is a map, so for a repeated parameter name the last value wins: "a" sent
    // as 1 and then 2 shows only 2, while the service still gets both.
    EventsDebuggerEvent copy{event.name, kDebuggerType, {}};
    for (const platform::AnalyticsParameter& parameter : event.parameters) {
        copy.Data.insert_or_assign(parameter.name, parameter.value);
    }
    _analytics.LogEvent(std::move(event.name), std::move(event.parameters));
    SendToDebugger(std::move(copy));
}

void FirebaseAnalyticsSubsystem::SendToDebugger(EventsDebuggerEvent copy) {
    // Without a bus the copy is simply dropped; the service has already had its call by then.
    if (Facade* bus = Facade::Instance()) {
        bus->Execute(EventsDebuggerCommands::AddEventToLogQueue, std::move(copy), false);
    }
}

} // namespace Kestrion::Tallyworks::Analytics
