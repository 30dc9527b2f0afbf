#pragma once

#include "framework/bus/Subsystem.hpp"

class InternetReachability;

// The connectivity watch on the bus (ConnectivityCommands).
//   HasInternet: no parameter -> bool.
class ConnectivitySubsystem : public Kestrion::Packages::Subsystem::Subsystem {
public:
    explicit ConnectivitySubsystem(InternetReachability& system) : _system(system) {}

    void AddSupportedCommandGroups() override;
    std::any ExecuteCommand(const Kestrion::Packages::Subsystem::Command& command,
                            const std::any& parameters) override;

private:
    InternetReachability& _system;
};
