#pragma once

#include "framework/bus/Subsystem.hpp"

class StorageSystem;

// The storage system on the bus (StorageCommands).
//   GetCommitHash: -> std::string, the build identifier.
class StorageSubsystem : public Kestrion::Packages::Subsystem::Subsystem {
public:
    explicit StorageSubsystem(const StorageSystem& system) : _system(system) {}

    void AddSupportedCommandGroups() override;
    std::any ExecuteCommand(const Kestrion::Packages::Subsystem::Command& command,
                            const std::any& parameters) override;

private:
    const StorageSystem& _system;
};
