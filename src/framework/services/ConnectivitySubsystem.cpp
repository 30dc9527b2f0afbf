#include "framework/services/ConnectivitySubsystem.hpp"

#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/CommandException.hpp"
#include "framework/services/InternetReachability.hpp"

using Kestrion::Packages::Subsystem::Command;
using Kestrion::Packages::Subsystem::CommandNotSupported;
using Kestrion::Packages::Subsystem::Connectivity::ConnectivityCommands;

void ConnectivitySubsystem::AddSupportedCommandGroups() {
    Commands.emplace_back(typeid(ConnectivityCommands));
}

std::any ConnectivitySubsystem::ExecuteCommand(const Command& command, const std::any& /*parameters*/) {
    if (&command == &ConnectivityCommands::HasInternet) {
        return _system.hasInternet();
    }
    throw CommandNotSupported(command);
}
