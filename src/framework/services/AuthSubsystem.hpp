#pragma once

#include "framework/bus/Subsystem.hpp"

class AuthSystem;

// The sign-in system on the bus (AuthCommands).
//   GetAccessToken: no parameter -> std::string (empty without a token).
//   GetUserId:      no parameter -> std::optional<std::string> (none without an account).
class AuthSubsystem : public Kestrion::Packages::Subsystem::Subsystem {
public:
    explicit AuthSubsystem(AuthSystem& system) : _system(system) {}

    void AddSupportedCommandGroups() override;
    std::any ExecuteCommand(const Kestrion::Packages::Subsystem::Command& command,
                            const std::any& parameters) override;

private:
    AuthSystem& _system;
};
