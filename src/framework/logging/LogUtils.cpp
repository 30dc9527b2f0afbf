/*
 * Keeps the level of each opened channel in the current context and lets a line through to the
 * engine logger only if that level allows it. The plain, formatted and exception forms share the
 * one test in ChannelLogLevelOpen. Notes about level changes and failed formats skip the channel
 * logger and go directly to the engine's log.
 */
#include "framework/logging/LogUtils.hpp"

#include "engine/Context.hpp"
#include "engine/Log.hpp"
#include "framework/Singleton.hpp"
#include "framework/logging/LogChannel.hpp"

#include <functional>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <typeinfo>

namespace {

// The open channels of a context. Worker threads test channels while the main thread opens
// them, so every access takes the lock.
struct ChannelLevels {
    // Taken shared by the level test and exclusively by the setter, so testing threads do not
    // block each other.
    std::shared_mutex lock;
    // The transparent comparison lets find take a string_view without building a string for every
    // tested line.
    std::map<std::string, LogLevel, std::less<>> levels;
};

const EngineLogger& TheEngineLogger() {
    static const EngineLogger engineLogger;
    return engineLogger;
}

} // namespace

void LogUtils::SetChannelLogLevel(std::string_view channel, LogLevel level) {
    ChannelLevels& channels = engine::ContextSlot<ChannelLevels>();
    {
        // The inner block releases the lock before the note below is written, so no logging
        // happens while it is held.
        std::unique_lock lock(channels.lock);
        channels.levels.insert_or_assign(std::string(channel), level);
    }
    // Bypasses the channel test, so the change is noted even when the new level is None.
    engine::LogMessage(engine::LogSeverity::Info,
                       "[SetChannelLogLevel] " + std::string(channel) + " = " + ToString(level));
}

bool LogUtils::ChannelLogLevelOpen(LogLevel level, std::string_view channel) {
    // Without a context no channel was ever opened.
    ChannelLevels* channels = engine::FindContextSlot<ChannelLevels>();
    if (channels == nullptr) {
        return false;
    }
    std::shared_lock lock(channels->lock);
    const auto found = channels->levels.find(channel);
    // A lower number lets more through: a channel at Info (3) passes Warn (3 <= 4) and blocks
    // Debug (3 <= 2). An unknown channel counts as closed.
    return found != channels->levels.end() && static_cast<int>(found->second) <= static_cast<int>(level);
}

void LogUtils::Log(std::string_view channel, LogLevel level, std::string_view message,
                   SubChannels subChannels) {
    if (ChannelLogLevelOpen(level, channel)) {
        TheEngineLogger().Log(channel, level, message, subChannels);
    }
}

void LogUtils::LogIf(bool condition, std::string_view channel, LogLevel level, std::string_view message,
                     SubChannels subChannels) {
    if (condition) {
        Log(channel, level, message, subChannels);
    }
}

// Expects the caller to have tested the channel, as LogFormat does, and does not test it again.
void LogUtils::DispatchLogFormat(std::string_view channel, LogLevel level, std::string_view format,
                                 const std::vector<std::string>& arguments) {
    std::string message;
    try {
        message = CompositeFormat::Format(format, arguments);
    } catch (const std::exception& failure) {
        engine::LogMessage(
            engine::LogSeverity::Error,
            "DispatchLogFormat() - ExceptionCaught when attempting to log a message. Channel[" +
                std::string(channel) + "] Level[" + ToString(level) + "] Format:" + std::string(format) +
                " Args:" + CompositeFormat::Join(arguments) + "\nException Message: " + failure.what() +
                "\n---\nStackTrace\n");
        // Leaves here because message is still empty after a failed format.
        return;
    }
    TheEngineLogger().Log(channel, level, message, {});
}

void LogUtils::LogException(std::string_view channel, const std::exception& exception,
                            std::optional<std::string_view> optionalMessage, SubChannels subChannels) {
    // Tested before the text is built, so a closed channel costs no string work.
    if (!ChannelLogLevelOpen(LogLevel::Error, channel)) {
        return;
    }
    std::string message = "Exception(" + SingletonDetail::TypeName(typeid(exception)) + ")";
    if (optionalMessage) {
        message += " DevMessage:";
        message += *optionalMessage;
    }
    message += " Exception Message:";
    message += exception.what();
    message += "\n---\nStackTrace\n";
    TheEngineLogger().Log(channel, LogLevel::Error, message, subChannels);
}

std::vector<ILogger*> LogUtils::GetLoggers() {
// Each row becomes an address followed by a comma; the comma left after the last one is allowed in
// a braced list.
#define TALLYWORKS_LOGGER_ADDRESS(ClassName, channelName) &ClassName::Logger(),
    return {TALLYWORKS_LOG_CHANNELS(TALLYWORKS_LOGGER_ADDRESS)};
#undef TALLYWORKS_LOGGER_ADDRESS
}

std::vector<std::string> LogUtils::GetLoggersName() {
    std::vector<std::string> names;
    for (const ILogger* logger : GetLoggers()) {
        // Copies the view into a string, so the result does not depend on the loggers.
        names.emplace_back(logger->GetChannel());
    }
    return names;
}
