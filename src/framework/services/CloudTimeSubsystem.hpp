#pragma once

#include "framework/bus/Subsystem.hpp"

#include <cstdint>

class CloudTimeSystem;

// The server-time system on the bus (CloudTimeCommands).
//   SecondsSinceStart:       no parameter -> int.
//   Timestamp, TimestampUTC: no parameter -> std::int64_t, both the synchronised UTC timestamp.
class CloudTimeSubsystem : public Kestrion::Packages::Subsystem::Subsystem {
public:
    explicit CloudTimeSubsystem(CloudTimeSystem& system);

private:
    int SecondsSinceStart() const;
    std::int64_t Timestamp() const;

    CloudTimeSystem& _system;
};
