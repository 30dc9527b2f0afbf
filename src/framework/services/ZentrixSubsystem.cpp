#include "framework/services/ZentrixSubsystem.hpp"

#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/CommandException.hpp"
#include "framework/services/ZentrixSystem.hpp"

using Kestrion::Packages::Subsystem::Command;
using Kestrion::Packages::Subsystem::CommandInvalidParameters;
using Kestrion::Packages::Subsystem::CommandNotSupported;
using Kestrion::Packages::Subsystem::Zentrix::ZentrixCommands;

void ZentrixSubsystem::AddSupportedCommandGroups() {
    Commands.emplace_back(typeid(ZentrixCommands));
}

std::any ZentrixSubsystem::ExecuteCommand(const Command& command, const std::any& parameters) {
    if (&command == &ZentrixCommands::FireMilestone) {
        const auto* id = std::any_cast<std::string>(&parameters);
        if (id == nullptr) {
            throw CommandInvalidParameters(command);
        }
        _system.FireMilestone(*id);
        return {};
    }
    if (&command == &ZentrixCommands::FireCustomAdImpression) {
        const auto* pars = std::any_cast<NamedPars>(&parameters);
        if (pars == nullptr) {
            throw CommandInvalidParameters(command);
        }
        _system.FireCustomAdImpression(*pars);
        return {};
    }
    if (&command == &ZentrixCommands::GetStatus) {
        return _system.Status();
    }
    if (&command == &ZentrixCommands::GetGender) {
        return _system.Gender();
    }
    if (&command == &ZentrixCommands::GetAge) {
        return _system.Age();
    }
    throw CommandNotSupported(command);
}
