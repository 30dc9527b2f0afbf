/*
 * Passes bus commands on to the ZentrixSystem it was made for and returns its answers. The
 * constructor ties each command to one method. No state is kept here beyond the reference, so the
 * system must outlive this object.
 */
#include "framework/services/ZentrixSubsystem.hpp"

#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/services/ZentrixSystem.hpp"
#include "platform/Json.hpp"

using Kestrion::Packages::Subsystem::Zentrix::ZentrixCommands;

ZentrixSubsystem::ZentrixSubsystem(ZentrixSystem& system) : _system(system) {
    Handle(ZentrixCommands::FireMilestone, &ZentrixSubsystem::FireMilestone);
    Handle(ZentrixCommands::FireCustomAdImpression, &ZentrixSubsystem::FireCustomAdImpression);
    Handle(ZentrixCommands::GetStatus, &ZentrixSubsystem::GetStatus);
    Handle(ZentrixCommands::GetGender, &ZentrixSubsystem::GetGender);
    Handle(ZentrixCommands::GetAge, &ZentrixSubsystem::GetAge);
}

void ZentrixSubsystem::FireMilestone(const std::string& id) {
    // The system drops this silently unless the player's status is Zentrix.
    _system.FireMilestone(id);
}

void ZentrixSubsystem::FireCustomAdImpression(const NamedPars& pars) {
    _system.FireCustomAdImpression(pars);
}

UserStatus_Zentrix ZentrixSubsystem::GetStatus() const {
    return _system.Status();
}

std::string ZentrixSubsystem::GetGender() const {
    // Empty until a status reply has supplied one.
    return _system.Gender();
}

int ZentrixSubsystem::GetAge() const {
    return _system.Age();
}
