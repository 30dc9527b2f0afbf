#pragma once

#include "framework/bus/Subsystem.hpp"

namespace Kestrion::Tallyworks::Analytics {

// A receiver of CustomAnalyticsCommands that only writes each call to the debug log of
// the Analytics channel. It takes calls only when that channel was open at Debug when it
// was put on the bus: with logging off it serves no group, so it costs nothing.
class KestrionAnalyticsSubsystem : public Packages::Subsystem::Subsystem {
public:
    void AddSupportedCommandGroups() override;
    std::any ExecuteCommand(const Packages::Subsystem::Command& command, const std::any& parameters) override;

    static bool LoggingOn();
};

} // namespace Kestrion::Tallyworks::Analytics
