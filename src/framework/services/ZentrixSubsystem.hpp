#pragma once

#include "framework/bus/NamedPars.hpp"
#include "framework/bus/Subsystem.hpp"

#include <string>

class ZentrixSystem;
enum class UserStatus_Zentrix;

// The partner service on the bus (ZentrixCommands).
//   FireMilestone:          std::string milestone id -> nothing.
//   FireCustomAdImpression: NamedPars -> nothing.
//   GetStatus:              no parameter -> UserStatus_Zentrix.
//   GetGender:              no parameter -> std::string.
//   GetAge:                 no parameter -> int.
// Other parameters are rejected with CommandInvalidParameters.
class ZentrixSubsystem : public Kestrion::Packages::Subsystem::Subsystem {
public:
    explicit ZentrixSubsystem(ZentrixSystem& system);

private:
    void FireMilestone(const std::string& id);
    void FireCustomAdImpression(const NamedPars& pars);
    UserStatus_Zentrix GetStatus() const;
    std::string GetGender() const;
    int GetAge() const;

    ZentrixSystem& _system;
};
