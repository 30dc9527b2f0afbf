#pragma once

#include "framework/logging/CompositeFormat.hpp"
#include "framework/logging/EngineLogger.hpp"
#include "framework/logging/ILogger.hpp"
#include "framework/logging/LogLevel.hpp"

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The channel logger. A line is written only when its channel was opened with SetChannelLogLevel at
// a level that the line's level reaches; no channel is open at start. Every form may be called from
// any thread; channel levels are set from the main thread while workers read them.
class LogUtils {
public:
    // Opens (or re-levels) a channel and notes the change as an information line.
    static void SetChannelLogLevel(std::string_view channel, LogLevel level);
    static bool ChannelLogLevelOpen(LogLevel level, std::string_view channel);

    static void Log(std::string_view channel, LogLevel level, std::string_view message,
                    SubChannels subChannels = {});
    static void LogIf(bool condition, std::string_view channel, LogLevel level, std::string_view message,
                      SubChannels subChannels = {});

    // "{0}", "{1}" ... take the arguments in order. A format that cannot be applied becomes an error line
    // (never an exception), written under the same channel test as the line itself.
    template <class... Arguments>
    static void LogFormat(std::string_view channel, LogLevel level, std::string_view format,
                          const Arguments&... arguments) {
        if (ChannelLogLevelOpen(level, channel)) {
            DispatchLogFormat(channel, level, format, {CompositeFormat::ToText(arguments)...});
        }
    }
    template <class... Arguments>
    static void LogFormatIf(bool condition, std::string_view channel, LogLevel level, std::string_view format,
                            const Arguments&... arguments) {
        if (condition) {
            LogFormat(channel, level, format, arguments...);
        }
    }

    // Written at level Error with the exception's type and message; `optionalMessage` adds the caller's
    // note. C++ exceptions carry no stack trace, so that part of the line stays empty.
    static void LogException(std::string_view channel, const std::exception& exception,
                             std::optional<std::string_view> optionalMessage = std::nullopt,
                             SubChannels subChannels = {});

    // Every channel class, for the developer tools.
    static std::vector<ILogger*> GetLoggers();
    static std::vector<std::string> GetLoggersName();

private:
    static void DispatchLogFormat(std::string_view channel, LogLevel level, std::string_view format,
                                  const std::vector<std::string>& arguments);
};
