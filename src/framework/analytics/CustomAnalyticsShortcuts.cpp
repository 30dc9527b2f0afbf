/*
 * Turns analytics calls into commands on the bus. Each sender packs its arguments into one
 * std::any whose exact type tells receivers which form was used, and hands it to Send, which finds
 * the bus, executes the command and logs a std::exception instead of passing it on. PayloadText
 * goes the other way: it tries the known payload types in turn and writes the match as text, which
 * Send also uses for its error line. There is no state here beyond the bus instance, looked up
 * afresh for each call.
 */
#include "framework/analytics/CustomAnalyticsShortcuts.hpp"

#include "framework/Singleton.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/localization/LogExceptionParameters.hpp"
#include "framework/logging/LogChannel.hpp"
#include "platform/InvariantFormat.hpp"

#include <variant>

namespace Kestrion::Tallyworks::Analytics {

using Packages::Subsystem::Facade;
using Packages::Subsystem::Analytics::CustomAnalyticsCommands;
using Packages::Subsystem::Analytics::LogExceptionParameters;

namespace {

// V is part of the payload's identity: std::any_cast matches exact types, so a Triple<int> is not
// found as a Triple<std::int64_t>. A new V needs a ValueText overload and its own attempt in
// PayloadText.
template <class V>
using Triple = std::tuple<std::string, std::string, V>;

// Returns text unchanged so that DescribeTriple and the std::visit in PayloadText can call one
// name for whatever type they hold.
std::string ValueText(const std::string& value) {
    return value;
}
std::string ValueText(double value) {
    return platform::FormatDouble(value);
}
std::string ValueText(std::int64_t value) {
    return std::to_string(value);
}
std::string ValueText(int value) {
    return std::to_string(value);
}

// On a mismatch text stays untouched, which lets the caller chain attempts with ||. A Triple<int>
// of "level_end", "score" and 5 becomes "level_end, score, 5".
template <class V>
bool DescribeTriple(const std::any& payload, std::string& text) {
    if (const auto* triple = std::any_cast<Triple<V>>(&payload)) {
        text = std::get<0>(*triple) + ", " + std::get<1>(*triple) + ", " + ValueText(std::get<2>(*triple));
        return true;
    }
    return false;
}

// An exception_ptr gives no direct access to its object, so it is rethrown and caught here. Null
// is answered first because rethrowing a null pointer is undefined. The type name is that of the
// object thrown, not of the std::exception reference.
std::string ExceptionText(const std::exception_ptr& exception) {
    if (exception == nullptr) {
        return "no exception";
    }
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        return SingletonDetail::TypeName(typeid(error)) + ": " + error.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace

void CustomAnalyticsShortcuts::LogEvent(std::string name) {
    Send("LogEvent", CustomAnalyticsCommands::LogEvent, std::move(name));
}

void CustomAnalyticsShortcuts::LogEvent(std::string name, std::string parameterName, std::string value) {
    Send("LogEvent", CustomAnalyticsCommands::LogEvent,
         Triple<std::string>{std::move(name), std::move(parameterName), std::move(value)});
}

// Ends up as the std::string triple, so receivers need no separate case for C strings. The value
// must not be null, since a std::string is built from it.
void CustomAnalyticsShortcuts::LogEvent(std::string name, std::string parameterName, const char* value) {
    LogEvent(std::move(name), std::move(parameterName), std::string(value));
}

void CustomAnalyticsShortcuts::LogEvent(std::string name, std::string parameterName, double value) {
    Send("LogEvent", CustomAnalyticsCommands::LogEvent,
         Triple<double>{std::move(name), std::move(parameterName), value});
}

void CustomAnalyticsShortcuts::LogEvent(std::string name, std::string parameterName, std::int64_t value) {
    Send("LogEvent", CustomAnalyticsCommands::LogEvent,
         Triple<std::int64_t>{std::move(name), std::move(parameterName), value});
}

void CustomAnalyticsShortcuts::LogEvent(std::string name, std::string parameterName, int value) {
    Send("LogEvent", CustomAnalyticsCommands::LogEvent,
         Triple<int>{std::move(name), std::move(parameterName), value});
}

void CustomAnalyticsShortcuts::LogEvent(std::string name, std::vector<Parameter> parameters) {
    Send("LogEvent", CustomAnalyticsCommands::LogEvent,
         ParametersEvent{std::move(name), std::move(parameters)});
}

void CustomAnalyticsShortcuts::LogTextEvent(
    std::string_view name, const std::vector<std::pair<std::string, std::string>>& parameters) {
    std::vector<Parameter> converted;
    for (const auto& [parameterName, value] : parameters) {
        // Two strings select the text constructor of Parameter, so the type is String even for a
        // value such as "12". Order and duplicate names are kept.
        converted.emplace_back(parameterName, value);
    }
    LogEvent(std::string(name), std::move(converted));
}

void CustomAnalyticsShortcuts::SetUserProperty(std::string name, std::optional<std::string> value) {
    Send("SetUserProperty", CustomAnalyticsCommands::SetUserProperty,
         UserProperty{std::move(name), std::move(value)});
}

void CustomAnalyticsShortcuts::LogException(std::exception_ptr exception, std::string path) {
    Send("LogException", CustomAnalyticsCommands::LogException,
         LogExceptionParameters{std::move(exception), std::move(path)});
}

std::string CustomAnalyticsShortcuts::PayloadText(const std::any& payload) {
    if (const auto* name = std::any_cast<std::string>(&payload)) {
        return *name;
    }
    std::string text;
    // At most one attempt can succeed because the four types are distinct, so their order does not
    // affect the result.
    if (DescribeTriple<std::string>(payload, text) || DescribeTriple<double>(payload, text) ||
        DescribeTriple<std::int64_t>(payload, text) || DescribeTriple<int>(payload, text)) {
        return text;
    }
    if (const auto* event = std::any_cast<ParametersEvent>(&payload)) {
        text = event->first + ", [";
        // The separator goes before each item but the first: "level_end" with score 5 and mode
        // "easy" gives "level_end, [score: 5 (Long), mode: easy (String)]". No parameters gives
        // "level_end, []".
        for (std::size_t i = 0; i < event->second.size(); ++i) {
            text += (i == 0 ? "" : ", ") + event->second[i].ToString();
        }
        return text + "]";
    }
    if (const auto* event = std::any_cast<PlatformParametersEvent>(&payload)) {
        text = event->first + ", [";
        for (std::size_t i = 0; i < event->second.size(); ++i) {
            const platform::AnalyticsValue& value = event->second[i].value;
            text += (i == 0 ? "" : ", ") + event->second[i].name + ": " +
                    std::visit([](const auto& v) { return ValueText(v); }, value);
        }
        return text + "]";
    }
    if (const auto* property = std::any_cast<UserProperty>(&payload)) {
        return property->first + ", " + property->second.value_or("null");
    }
    if (const auto* failure = std::any_cast<LogExceptionParameters>(&payload)) {
        return ExceptionText(failure->exception) + ", " + failure->path;
    }
    // An unrecognised payload is shown by its type name, and an empty std::any as "null".
    return payload.has_value() ? SingletonDetail::TypeName(payload.type()) : "null";
}

void CustomAnalyticsShortcuts::Send(const char* operation, const Packages::Subsystem::Command& command,
                                    std::any payload) {
    Facade* bus = Facade::Instance();
    // Without a bus the call is dropped silently, with no log entry.
    if (bus == nullptr) {
        return;
    }
    // Analytics is never worth a failed game action: a receiver that throws is noted and
    // the sender carries on.
    try {
        // The payload is passed without std::move because the handler below still needs it for its
        // text.
        bus->Execute(command, payload, false);
    } catch (const std::exception& error) {
        AnalyticsLogger::Error(std::string(operation) + " error: " + error.what() + " -> " +
                                   PayloadText(payload),
                               {"CustomAnalyticsShortcuts"});
    }
}

} // namespace Kestrion::Tallyworks::Analytics
