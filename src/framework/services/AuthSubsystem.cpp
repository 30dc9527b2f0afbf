/*
 * Answers the bus's sign-in commands from AuthSystem. Both handlers return copies, so an answer
 * already given does not change when the account or token does.
 */
#include "framework/services/AuthSubsystem.hpp"

#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/services/AuthSystem.hpp"

using Kestrion::Packages::Subsystem::Firebase::AuthCommands;

AuthSubsystem::AuthSubsystem(AuthSystem& system) : _system(system) {
    Handle(AuthCommands::GetAccessToken, &AuthSubsystem::GetAccessToken);
    Handle(AuthCommands::GetUserId, &AuthSubsystem::GetUserId);
}

std::string AuthSubsystem::GetAccessToken() const {
    return _system.AccessToken();
}

std::optional<std::string> AuthSubsystem::GetUserId() const {
    return _system.UserId();
}
