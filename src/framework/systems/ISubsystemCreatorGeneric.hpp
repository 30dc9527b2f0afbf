#pragma once

#include "framework/bus/Subsystem.hpp"

#include <memory>

// A service system that owns a bus adapter: the initializer adds it to the bus once the
// system is ready.
class ISubsystemCreatorGeneric {
public:
    virtual ~ISubsystemCreatorGeneric() = default;
    virtual std::unique_ptr<Kestrion::Packages::Subsystem::Subsystem> CreateSubsystem() = 0;
};
