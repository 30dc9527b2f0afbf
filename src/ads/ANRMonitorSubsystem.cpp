#include "ads/ANRMonitorSubsystem.hpp"

#include "ads/ANRMonitorSystem.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/CommandException.hpp"

using Kestrion::Packages::Subsystem::ANRMonitor::ANRMonitorCommands;

void ANRMonitorSubsystem::AddSupportedCommandGroups() {
    Commands.emplace_back(typeid(ANRMonitorCommands));
}

std::any ANRMonitorSubsystem::ExecuteCommand(const Kestrion::Packages::Subsystem::Command& command,
                                             const std::any& /*parameters*/) {
    if (&command == &ANRMonitorCommands::GetInitialDeviceGroupActions) {
        return _system.GetDeviceGroupActions();
    }
    throw Kestrion::Packages::Subsystem::CommandNotSupported(command);
}
