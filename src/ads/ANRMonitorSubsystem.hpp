#pragma once

#include "ads/ActionsForDeviceGroup.hpp"
#include "framework/bus/Subsystem.hpp"

class ANRMonitorSystem;

// The app-not-responding monitor on the bus (ANRMonitorCommands):
//   GetInitialDeviceGroupActions: -> DeviceGroupActions decided at start.
// Its other commands raise CommandNotSupported: this monitor keeps no counters.
class ANRMonitorSubsystem : public Kestrion::Packages::Subsystem::Subsystem {
public:
    explicit ANRMonitorSubsystem(const ANRMonitorSystem& system);

private:
    DeviceGroupActions GetInitialDeviceGroupActions() const;

    const ANRMonitorSystem& _system;
};
