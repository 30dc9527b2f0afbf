#pragma once

#include "framework/bus/Subsystem.hpp"

class LocalizationSystem;

// The language list on the bus (LocalizationConfigCommands), served from the localization
// configuration before the localization system has started (storage asks for it while it
// migrates old saves).
//   SupportedLanguages: -> std::vector<SupportedLanguage>.
//   GetSystemLanguage:  -> SystemLanguage.
class LocalizationConfigSubsystem : public Kestrion::Packages::Subsystem::Subsystem {
public:
    explicit LocalizationConfigSubsystem(LocalizationSystem& system) : _system(system) {}

    void AddSupportedCommandGroups() override;
    std::any ExecuteCommand(const Kestrion::Packages::Subsystem::Command& command,
                            const std::any& parameters) override;

private:
    LocalizationSystem& _system;
};
