/*
 * Writes custom analytics calls to the debug log and passes them no further.
 */
#include "analytics/KestrionAnalyticsSubsystem.hpp"

#include "framework/analytics/CustomAnalyticsShortcuts.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/CommandException.hpp"
#include "framework/logging/LogChannel.hpp"

namespace Kestrion::Tallyworks::Analytics {

using Packages::Subsystem::Analytics::CustomAnalyticsCommands;

bool KestrionAnalyticsSubsystem::LoggingOn() {
    return LogUtils::ChannelLogLevelOpen(LogLevel::Debug, AnalyticsLogger::kChannel);
}

// The level is read once, when the groups are collected, so opening the channel later does not add
// the group.
void KestrionAnalyticsSubsystem::AddSupportedCommandGroups() {
    if (LoggingOn()) {
        Commands.emplace_back(typeid(CustomAnalyticsCommands));
    }
}

std::any KestrionAnalyticsSubsystem::ExecuteCommand(const Packages::Subsystem::Command& command,
                                                    const std::any& parameters) {
    // Checked again here because a direct call does not pass through the group list.
    if (command.Group() != typeid(CustomAnalyticsCommands)) {
        throw Packages::Subsystem::CommandNotSupported(command);
    }
    AnalyticsLogger::Debug("KestrionAnalyticsSubsystem called: " + command.ToString() +
                           " with parameters: " + CustomAnalyticsShortcuts::PayloadText(parameters));
    // The empty result means a sender that expects a value gets none from this receiver.
    return {};
}

} // namespace Kestrion::Tallyworks::Analytics
