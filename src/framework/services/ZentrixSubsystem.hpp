#pragma once

#include "framework/bus/Subsystem.hpp"

class ZentrixSystem;

// The partner service on the bus (ZentrixCommands).
//   FireMilestone:          std::string milestone id -> nothing.
//   FireCustomAdImpression: NamedPars -> nothing.
//   GetStatus:              no parameter -> UserStatus_Zentrix.
//   GetGender:              no parameter -> std::string.
//   GetAge:                 no parameter -> int.
// Other parameters raise CommandInvalidParameters.
class ZentrixSubsystem : public Kestrion::Packages::Subsystem::Subsystem {
public:
    explicit ZentrixSubsystem(ZentrixSystem& system) : _system(system) {}

    void AddSupportedCommandGroups() override;
    std::any ExecuteCommand(const Kestrion::Packages::Subsystem::Command& command,
                            const std::any& parameters) override;

private:
    ZentrixSystem& _system;
};
