#pragma once

#include "framework/bus/Command.hpp"

#include <any>
#include <string>
#include <typeindex>
#include <vector>

namespace Kestrion::Packages::Subsystem {

// A service's adapter on the bus: it names the command groups it serves and answers their
// commands, usually by calling its service. Parameters and results travel type-erased;
// an empty result stands for "nothing".
class Subsystem {
public:
    Subsystem() = default;
    Subsystem(const Subsystem&) = delete;
    Subsystem& operator=(const Subsystem&) = delete;
    virtual ~Subsystem() = default;

    // The adapter's class name.
    virtual std::string ToString() const;
    // Appends the group types it serves to Commands.
    virtual void AddSupportedCommandGroups() = 0;
    virtual void Initialize() {}
    virtual void Dispose() {}
    // An unknown command of a served group raises CommandNotSupported.
    virtual std::any ExecuteCommand(const Command& command, const std::any& parameters) = 0;

    bool SupportsCommand(const Command& command) const;

    // Event groups it publishes; documentation only, routing never reads it.
    std::vector<std::type_index> Events;
    // Command groups it serves.
    std::vector<std::type_index> Commands;
};

} // namespace Kestrion::Packages::Subsystem
