#pragma once

#include "framework/bus/Subsystem.hpp"

class LocalizationSystem;

// The localization system on the bus (LocalizationCommands).
//   Enabled:  true.
//   GetFont:  std::string default font -> std::string font.
//   Localize: std::string key (as is, no values), std::pair<std::string, TextCase>,
//             std::tuple<std::string, TextCase, FormatValues> or
//             std::pair<std::string, FormatValues> -> std::string text.
// Other parameters raise CommandInvalidParameters.
class LocalizationSubsystem : public Kestrion::Packages::Subsystem::Subsystem {
public:
    explicit LocalizationSubsystem(LocalizationSystem& system) : _system(system) {}

    void AddSupportedCommandGroups() override;
    std::any ExecuteCommand(const Kestrion::Packages::Subsystem::Command& command,
                            const std::any& parameters) override;

private:
    LocalizationSystem& _system;
};
