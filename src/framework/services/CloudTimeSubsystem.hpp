#pragma once

#include "framework/bus/Subsystem.hpp"

class CloudTimeSystem;

// The server-time system on the bus (CloudTimeCommands).
//   SecondsSinceStart:       no parameter -> int.
//   Timestamp, TimestampUTC: no parameter -> std::int64_t, both the synchronised UTC timestamp.
class CloudTimeSubsystem : public Kestrion::Packages::Subsystem::Subsystem {
public:
    explicit CloudTimeSubsystem(CloudTimeSystem& system) : _system(system) {}

    void AddSupportedCommandGroups() override;
    std::any ExecuteCommand(const Kestrion::Packages::Subsystem::Command& command,
                            const std::any& parameters) override;

private:
    CloudTimeSystem& _system;
};
