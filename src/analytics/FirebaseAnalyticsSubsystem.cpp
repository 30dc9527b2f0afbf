#include "analytics/FirebaseAnalyticsSubsystem.hpp"

#include "framework/Singleton.hpp"
#include "framework/analytics/CustomAnalyticsShortcuts.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/localization/LogExceptionParameters.hpp"

#include <stdexcept>
#include <tuple>

namespace Kestrion::Tallyworks::Analytics {

using Packages::Subsystem::Command;
using Packages::Subsystem::CommandNotSupported;
using Packages::Subsystem::Facade;
using Packages::Subsystem::Analytics::CustomAnalyticsCommands;
using Packages::Subsystem::Analytics::LogExceptionParameters;
using Packages::Subsystem::EventsDebugger::EventsDebuggerCommands;

namespace {

constexpr const char* kDebuggerType = "Firebase";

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

// The one-parameter form: true when the payload is a triple with a value of type V.
template <class V>
bool TryOneParameter(const std::any& payload, platform::AnalyticsEvent& event) {
    const auto* triple = std::any_cast<std::tuple<std::string, std::string, V>>(&payload);
    if (triple == nullptr) {
        return false;
    }
    platform::AnalyticsValue value;
    if constexpr (std::is_same_v<V, int>) {
        value = static_cast<std::int64_t>(std::get<2>(*triple));
    } else {
        value = std::get<2>(*triple);
    }
    event = {std::get<0>(*triple), {{std::get<1>(*triple), std::move(value)}}};
    return true;
}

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

void FirebaseAnalyticsSubsystem::AddSupportedCommandGroups() {
    Commands.emplace_back(typeid(CustomAnalyticsCommands));
}

std::any FirebaseAnalyticsSubsystem::ExecuteCommand(const Command& command, const std::any& parameters) {
    try {
        if (&command == &CustomAnalyticsCommands::LogException) {
            LogException(parameters);
            return {};
        }
        if (&command == &CustomAnalyticsCommands::SetUserProperty) {
            SetUserProperty(parameters);
            return {};
        }
        if (&command == &CustomAnalyticsCommands::LogEvent) {
            LogEvent(parameters);
            return {};
        }
    } catch (...) {
        // The sender learns only that this receiver could not take the call.
    }
    throw CommandNotSupported(command);
}

void FirebaseAnalyticsSubsystem::LogException(const std::any& parameters) {
    const auto& failure = std::any_cast<const LogExceptionParameters&>(parameters);
    platform::CrashException report = ToCrashException(failure.exception);
    if (!failure.path.empty()) {
        _crashReporting.Log(failure.path);
    }
    _crashReporting.RecordException(std::move(report));
}

void FirebaseAnalyticsSubsystem::SetUserProperty(const std::any& parameters) {
    const auto& property = std::any_cast<const UserProperty&>(parameters);
    _analytics.SetUserProperty(property.first, property.second);
    SendToDebugger({property.first, kDebuggerType, {{property.first, property.second.value_or("")}}});
}

void FirebaseAnalyticsSubsystem::LogEvent(const std::any& parameters) {
    platform::AnalyticsEvent event;
    if (const auto* name = std::any_cast<std::string>(&parameters)) {
        event.name = *name;
    } else if (const auto* list = std::any_cast<ParametersEvent>(&parameters)) {
        event.name = list->first;
        // Converted in full before anything is logged: one bad parameter drops the event.
        for (const Parameter& parameter : list->second) {
            event.parameters.push_back({parameter.parameterName, Convert(parameter)});
        }
    } else if (const auto* ready = std::any_cast<PlatformParametersEvent>(&parameters)) {
        event = {ready->first, ready->second};
    } else if (!TryOneParameter<std::string>(parameters, event) &&
               !TryOneParameter<double>(parameters, event) &&
               !TryOneParameter<std::int64_t>(parameters, event) &&
               !TryOneParameter<int>(parameters, event)) {
        throw std::invalid_argument("unknown LogEvent payload");
    }
    EventsDebuggerEvent copy{event.name, kDebuggerType, {}};
    for (const platform::AnalyticsParameter& parameter : event.parameters) {
        copy.Data.insert_or_assign(parameter.name, parameter.value);
    }
    _analytics.LogEvent(std::move(event.name), std::move(event.parameters));
    SendToDebugger(std::move(copy));
}

void FirebaseAnalyticsSubsystem::SendToDebugger(EventsDebuggerEvent copy) {
    if (Facade* bus = Facade::Instance()) {
        bus->Execute(EventsDebuggerCommands::AddEventToLogQueue, std::move(copy), false);
    }
}

} // namespace Kestrion::Tallyworks::Analytics
