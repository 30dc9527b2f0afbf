#include "framework/localization/LocalizationSubsystem.hpp"

#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/CommandException.hpp"
#include "framework/localization/LocalizationSystem.hpp"

#include <tuple>
#include <utility>

using Kestrion::Packages::Subsystem::Command;
using Kestrion::Packages::Subsystem::CommandInvalidParameters;
using Kestrion::Packages::Subsystem::CommandNotSupported;
using Kestrion::Packages::Subsystem::Localization::LocalizationCommands;

namespace {

std::string Localize(LocalizationSystem& system, const Command& command, const std::any& parameters) {
    if (const auto* key = std::any_cast<std::string>(&parameters)) {
        return system.Localize(*key);
    }
    if (const auto* keyAndCase = std::any_cast<std::pair<std::string, TextCase>>(&parameters)) {
        return system.Localize(keyAndCase->first, keyAndCase->second);
    }
    if (const auto* full = std::any_cast<std::tuple<std::string, TextCase, FormatValues>>(&parameters)) {
        return system.Localize(std::get<0>(*full), std::get<1>(*full), std::get<2>(*full));
    }
    if (const auto* keyAndValues = std::any_cast<std::pair<std::string, FormatValues>>(&parameters)) {
        return system.Localize(keyAndValues->first, TextCase::AsIs, keyAndValues->second);
    }
    throw CommandInvalidParameters(command);
}

} // namespace

void LocalizationSubsystem::AddSupportedCommandGroups() {
    Commands.emplace_back(typeid(LocalizationCommands));
}

std::any LocalizationSubsystem::ExecuteCommand(const Command& command, const std::any& parameters) {
    if (&command == &LocalizationCommands::Enabled) {
        return true;
    }
    if (&command == &LocalizationCommands::GetFont) {
        const auto* font = std::any_cast<std::string>(&parameters);
        if (font == nullptr) {
            throw CommandInvalidParameters(command);
        }
        return _system.GetFont(*font);
    }
    if (&command == &LocalizationCommands::Localize) {
        return Localize(_system, command, parameters);
    }
    throw CommandNotSupported(command);
}
