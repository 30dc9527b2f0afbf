/*
 * Joins prefix and message into one line, then offers it to two independent outputs: the
 * crash-reporting service and the engine's debug log. Plain messages, warnings and errors share
 * Write and differ only in severity, while exceptions and formatted messages take their own paths.
 * Settings are read from the current context at each call.
 */
#include "framework/logging/Log.hpp"

#include "engine/Log.hpp"
#include "framework/Singleton.hpp"
#include "platform/CrashReportingService.hpp"

#include <typeinfo>

std::string Log::Line(std::string_view prefix, std::string_view message) {
    std::string line(prefix);
    line += ": ";
    line += message;
    return line;
}

void Log::Message(std::string_view message, std::string_view prefix, int level) {
    Write(engine::LogSeverity::Info, Line(prefix, message), level);
}

void Log::Warning(std::string_view message, std::string_view prefix, int level) {
    Write(engine::LogSeverity::Warning, Line(prefix, message), level);
}

void Log::Error(std::string_view message, std::string_view prefix, int level) {
    Write(engine::LogSeverity::Error, Line(prefix, message), level);
}

void Log::Write(engine::LogSeverity severity, const std::string& line, int level) {
    const Settings settings = Current();
    if (settings.logCrashlytics && settings.crashReporting != nullptr) {
        settings.crashReporting->Log(line);
    }
    // The threshold is tested after the copy so that it limits the debug log alone. With the
    // default threshold 1, a level 0 line is skipped here and a level 1 line is written.
    if (settings.logLevel <= level) {
        engine::LogMessage(severity, line);
    }
}

void Log::MessageFormatted(const std::string& format, const std::vector<std::string>& arguments) {
    try {
        // The template in the header has already tested the threshold and turned the arguments
        // into text.
        engine::LogMessage(engine::LogSeverity::Info, CompositeFormat::Format(format, arguments));
    } catch (const std::exception& failure) {
        // Joins the raw format by plain concatenation, so the braces that made Format throw cannot
        // fail a second time.
        engine::LogMessage(engine::LogSeverity::Error,
                           "Message() - ExceptionCaught when attempting to log a message. Format:" + format +
                               " Args:" + CompositeFormat::Join(arguments) +
                               "\nException Message: " + failure.what());
    }
}

void Log::Exception(const std::exception& exception, std::string_view prefix, int level) {
    // The reference keeps the dynamic type, so typeid names the derived class that was thrown and
    // not std::exception.
    const std::string type = SingletonDetail::TypeName(typeid(exception));
    const Settings settings = Current();
    if (settings.logCrashlytics && settings.crashReporting != nullptr) {
        settings.crashReporting->RecordException({type, exception.what(), ""});
    }
    if (settings.logLevel <= level) {
        engine::LogMessage(engine::LogSeverity::Error, Line(prefix, type + ": " + exception.what()));
    }
}

void Log::TemporaryCode(int level) {
    Message("This feature is still Work in Progress!", "", level);
}
