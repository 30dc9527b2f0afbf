#pragma once

#include "framework/bus/Subsystem.hpp"

class ANRMonitorSystem;

// The app-not-responding monitor on the bus (ANRMonitorCommands):
//   GetInitialDeviceGroupActions: -> DeviceGroupActions decided at start.
// Its other commands raise CommandNotSupported: this monitor keeps no counters.
class ANRMonitorSubsystem : public Kestrion::Packages::Subsystem::Subsystem {
public:
    explicit ANRMonitorSubsystem(const ANRMonitorSystem& system) : _system(system) {}

    void AddSupportedCommandGroups() override;
    std::any ExecuteCommand(const Kestrion::Packages::Subsystem::Command& command,
                            const std::any& parameters) override;

private:
    const ANRMonitorSystem& _system;
};
