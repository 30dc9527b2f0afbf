#include "framework/services/CloudTimeSubsystem.hpp"

#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/CommandException.hpp"
#include "framework/services/CloudTimeSystem.hpp"

using Kestrion::Packages::Subsystem::Command;
using Kestrion::Packages::Subsystem::CommandNotSupported;
using Kestrion::Packages::Subsystem::CloudTime::CloudTimeCommands;

void CloudTimeSubsystem::AddSupportedCommandGroups() {
    Commands.emplace_back(typeid(CloudTimeCommands));
}

std::any CloudTimeSubsystem::ExecuteCommand(const Command& command, const std::any& /*parameters*/) {
    if (&command == &CloudTimeCommands::SecondsSinceStart) {
        return _system.SecondsSinceStart();
    }
    if (&command == &CloudTimeCommands::Timestamp || &command == &CloudTimeCommands::TimestampUTC) {
        return _system.GetUtcTimestamp();
    }
    throw CommandNotSupported(command);
}
