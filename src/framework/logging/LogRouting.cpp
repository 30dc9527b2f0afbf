#include "framework/logging/LogRouting.hpp"

#include "engine/Log.hpp"
#include "platform/PlatformLog.hpp"

#include <string>

namespace LogRouting {
namespace {

engine::LogSeverity SeverityOf(platform::LogLevel level) {
    switch (level) {
    case platform::LogLevel::Debug:
        return engine::LogSeverity::Debug;
    case platform::LogLevel::Info:
        return engine::LogSeverity::Info;
    case platform::LogLevel::Warning:
        return engine::LogSeverity::Warning;
    case platform::LogLevel::Error:
        return engine::LogSeverity::Error;
    }
    return engine::LogSeverity::Error;
}

} // namespace

void Install() {
    // The tag keeps the platform's lines apart from the game's in the shared log.
    platform::SetLogSink([](platform::LogLevel level, std::string_view message) {
        engine::LogMessage(SeverityOf(level), "[PLATFORM] " + std::string(message));
    });
}

} // namespace LogRouting
