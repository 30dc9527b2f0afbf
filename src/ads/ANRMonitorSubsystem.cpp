/*
 * Answers the bus command with a copy of the actions the monitor system holds at that moment,
 * which is an empty list until the system has finished its start.
 */
#include "ads/ANRMonitorSubsystem.hpp"

#include "ads/ANRMonitorSystem.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"

using Kestrion::Packages::Subsystem::ANRMonitor::ANRMonitorCommands;

ANRMonitorSubsystem::ANRMonitorSubsystem(const ANRMonitorSystem& system) : _system(system) {
    Handle(ANRMonitorCommands::GetInitialDeviceGroupActions,
           &ANRMonitorSubsystem::GetInitialDeviceGroupActions);
}

DeviceGroupActions ANRMonitorSubsystem::GetInitialDeviceGroupActions() const {
    return _system.GetDeviceGroupActions();
}
