#pragma once

#include "engine/Context.hpp"
#include "engine/Log.hpp"
#include "framework/logging/CompositeFormat.hpp"

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class ICrashReportingService;
}

// The game's own log. A line reads prefix + ": " + message and is written to the engine's debug log
// when the threshold is at most its level. While crash-reporting copies are on, every plain message,
// warning and error is also added to the crash-reporting log, whatever the threshold. Main thread.
// The threshold and the copies' settings belong to the current context.
class Log {
public:
    static int LogLevel() { return Current().logLevel; }
    static void SetLogLevel(int level) { engine::ContextSlot<Settings>().logLevel = level; }

    // The service that receives the copies; set by the composition root, null until then.
    static void SetCrashReporting(platform::ICrashReportingService* service) {
        engine::ContextSlot<Settings>().crashReporting = service;
    }
    static void SetLogCrashlytics(bool enabled) { engine::ContextSlot<Settings>().logCrashlytics = enabled; }

    static void Message(std::string_view message, std::string_view prefix, int level);
    static void Warning(std::string_view message, std::string_view prefix, int level);
    static void Error(std::string_view message, std::string_view prefix, int level);

    // The whole text (prefix, ": ", message) is the format: "{0}", "{1}" ... take the arguments.
    // No crash-reporting copy.
    template <class... Arguments>
    requires(sizeof...(Arguments) > 0) static void Message(std::string_view message, std::string_view prefix,
                                                           int level, const Arguments&... arguments) {
        if (LogLevel() <= level) {
            MessageFormatted(Line(prefix, message), {CompositeFormat::ToText(arguments)...});
        }
    }

    // Records the exception with crash reporting while copies are on; writes "prefix: Type: what" as an
    // error line under the threshold.
    static void Exception(const std::exception& exception, std::string_view prefix, int level);

    // Marks a code path that is not finished yet.
    static void TemporaryCode(int level);

private:
    static std::string Line(std::string_view prefix, std::string_view message);
    static void Write(engine::LogSeverity severity, const std::string& line, int level);
    static void MessageFormatted(const std::string& format, const std::vector<std::string>& arguments);

    struct Settings {
        int logLevel = 1;
        bool logCrashlytics = false;
        platform::ICrashReportingService* crashReporting = nullptr;
    };
    // The defaults when no context holds any.
    static Settings Current() {
        const Settings* settings = engine::FindContextSlot<Settings>();
        return settings != nullptr ? *settings : Settings{};
    }
};
