/*
 * Answers the bus's internet question from InternetReachability, asking it anew for each command;
 * other systems, such as sign-in and server time, wait on this answer at start.
 */
#include "framework/services/ConnectivitySubsystem.hpp"

#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/services/InternetReachability.hpp"

using Kestrion::Packages::Subsystem::Connectivity::ConnectivityCommands;

ConnectivitySubsystem::ConnectivitySubsystem(InternetReachability& system) : _system(system) {
    Handle(ConnectivityCommands::HasInternet, &ConnectivitySubsystem::HasInternet);
}

bool ConnectivitySubsystem::HasInternet() const {
    return _system.hasInternet();
}
