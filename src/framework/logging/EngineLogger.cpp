/*
 * Turns one channel line into its final text and passes it to the engine's debug log with a
 * matching severity. The channel's own level is not looked at here, because LogUtils tests it
 * before calling in.
 */
#include "framework/logging/EngineLogger.hpp"

#include "engine/Log.hpp"
#include "framework/logging/CompositeFormat.hpp"

#include <string>

namespace {

std::string BuildLine(std::string_view channel, std::string_view message, SubChannels subChannels) {
    std::string line = "[";
    // Channel names are ASCII identifiers; the machine's locale must not change them.
    for (const char c : channel) {
        // Shifts only a to z and leaves other bytes as they are, so "AppReview" gives "APPREVIEW".
        line += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    line += "] ";
    if (!subChannels.Names().empty()) {
        line += '[';
        line += CompositeFormat::Join(subChannels.Names());
        line += "] ";
    }
    line += message;
    return line;
}

} // namespace

void EngineLogger::Log(std::string_view channel, LogLevel level, std::string_view message,
                       SubChannels subChannels) const {
    // A None line passes the test of an opened channel, since 6 is not below a named level, so it
    // has to be stopped here.
    if (level == LogLevel::None) {
        return;
    }
    engine::LogSeverity severity = engine::LogSeverity::Info;
    if (level == LogLevel::Warn) {
        severity = engine::LogSeverity::Warning;
    } else if (level == LogLevel::Error) {
        severity = engine::LogSeverity::Error;
    }
    engine::LogMessage(severity, BuildLine(channel, message, subChannels));
}
