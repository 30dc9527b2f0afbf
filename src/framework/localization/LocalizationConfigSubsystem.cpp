#include "framework/localization/LocalizationConfigSubsystem.hpp"

#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/CommandException.hpp"
#include "framework/localization/LocalizationSystem.hpp"

using Kestrion::Packages::Subsystem::Command;
using Kestrion::Packages::Subsystem::Localization::LocalizationConfigCommands;

void LocalizationConfigSubsystem::AddSupportedCommandGroups() {
    Commands.emplace_back(typeid(LocalizationConfigCommands));
}

std::any LocalizationConfigSubsystem::ExecuteCommand(const Command& command, const std::any& /*parameters*/) {
    if (&command == &LocalizationConfigCommands::SupportedLanguages) {
        return _system.SupportedLanguages();
    }
    if (&command == &LocalizationConfigCommands::GetSystemLanguage) {
        return _system.GetSystemLanguage();
    }
    throw Kestrion::Packages::Subsystem::CommandNotSupported(command);
}
