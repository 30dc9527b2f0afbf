#pragma once

#include "framework/bus/Subsystem.hpp"

#include <string>

class StorageSystem;

// The storage system on the bus (StorageCommands).
//   GetCommitHash: -> std::string, the build identifier.
class StorageSubsystem : public Kestrion::Packages::Subsystem::Subsystem {
public:
    explicit StorageSubsystem(const StorageSystem& system);

private:
    std::string GetCommitHash() const;

    const StorageSystem& _system;
};
