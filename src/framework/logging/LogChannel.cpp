/*
 * Carries a log line from the calling thread to the main thread by giving the queued task its own
 * copies of the texts.
 */
#include "framework/logging/LogChannel.hpp"

#include "framework/LoggersDispatcher.hpp"

#include <string>
#include <vector>

void LogChannelBase::LogOnMainThread(std::string_view channel, LogLevel level, std::string_view message,
                                     SubChannels subChannels) {
    LoggersDispatcher::RunOnMain(
        [channel = std::string(channel), level, message = std::string(message),
         subChannels = std::vector<std::string>(subChannels.Names().begin(), subChannels.Names().end())] {
            // SubChannels holds only a span, so this vector must stay alive until Log returns.
            const std::vector<std::string_view> names(subChannels.begin(), subChannels.end());
            LogUtils::Log(channel, level, message, SubChannels(names));
        });
}
