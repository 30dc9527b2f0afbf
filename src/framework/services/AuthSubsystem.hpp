#pragma once

#include "framework/bus/Subsystem.hpp"

#include <optional>
#include <string>

class AuthSystem;

// The sign-in system on the bus (AuthCommands).
//   GetAccessToken: no parameter -> std::string (empty without a token).
//   GetUserId:      no parameter -> std::optional<std::string> (none without an account).
class AuthSubsystem : public Kestrion::Packages::Subsystem::Subsystem {
public:
    explicit AuthSubsystem(AuthSystem& system);

private:
    std::string GetAccessToken() const;
    std::optional<std::string> GetUserId() const;

    AuthSystem& _system;
};
