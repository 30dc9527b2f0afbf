#pragma once

#include "framework/analytics/Parameter.hpp"
#include "framework/bus/Command.hpp"
#include "platform/AnalyticsService.hpp"

#include <any>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace Kestrion::Tallyworks::Analytics {

// The payload shapes of CustomAnalyticsCommands, by which the receivers recognise a call:
//   LogEvent:        std::string name
//                    | std::tuple<std::string, std::string, V> (name, parameter name, value) with
//                      V one of std::string, double, std::int64_t, int
//                    | ParametersEvent (name, parameters)
//                    | PlatformParametersEvent (name, parameters already in the service's form)
//   SetUserProperty: UserProperty (name, value; none clears it)
//   LogException:    Packages::Subsystem::Analytics::LogExceptionParameters
using ParametersEvent = std::pair<std::string, std::vector<Parameter>>;
using PlatformParametersEvent = std::pair<std::string, std::vector<platform::AnalyticsParameter>>;
using UserProperty = std::pair<std::string, std::optional<std::string>>;

// How every sender reaches analytics without knowing a vendor. Each call goes to all the
// receivers on the bus (none: nothing happens). A receiver's failure never reaches the
// sender: it is logged as an error and the call is dropped.
class CustomAnalyticsShortcuts {
public:
    static void LogEvent(std::string name);
    static void LogEvent(std::string name, std::string parameterName, std::string value);
    static void LogEvent(std::string name, std::string parameterName, const char* value);
    static void LogEvent(std::string name, std::string parameterName, double value);
    static void LogEvent(std::string name, std::string parameterName, std::int64_t value);
    static void LogEvent(std::string name, std::string parameterName, int value);
    static void LogEvent(std::string name, std::vector<Parameter> parameters);
    // Every value a text parameter: the form of RemoteConfigSystem's fetch report
    // (Wiring::reportEvent takes this function as it is).
    static void LogTextEvent(std::string_view name,
                             const std::vector<std::pair<std::string, std::string>>& parameters);

    static void SetUserProperty(std::string name, std::optional<std::string> value);

    static void LogException(std::exception_ptr exception, std::string path);

    // A payload as text for the debug log.
    static std::string PayloadText(const std::any& payload);

private:
    static void Send(const char* operation, const Packages::Subsystem::Command& command, std::any payload);
};

} // namespace Kestrion::Tallyworks::Analytics
