#include "framework/services/AuthSubsystem.hpp"

#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/CommandException.hpp"
#include "framework/services/AuthSystem.hpp"

using Kestrion::Packages::Subsystem::Command;
using Kestrion::Packages::Subsystem::CommandNotSupported;
using Kestrion::Packages::Subsystem::Firebase::AuthCommands;

void AuthSubsystem::AddSupportedCommandGroups() {
    Commands.emplace_back(typeid(AuthCommands));
}

std::any AuthSubsystem::ExecuteCommand(const Command& command, const std::any& /*parameters*/) {
    if (&command == &AuthCommands::GetAccessToken) {
        return _system.AccessToken();
    }
    if (&command == &AuthCommands::GetUserId) {
        return _system.UserId();
    }
    throw CommandNotSupported(command);
}
