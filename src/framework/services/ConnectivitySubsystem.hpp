#pragma once

#include "framework/bus/Subsystem.hpp"

class InternetReachability;

// The connectivity watch on the bus (ConnectivityCommands).
//   HasInternet: no parameter -> bool.
class ConnectivitySubsystem : public Kestrion::Packages::Subsystem::Subsystem {
public:
    explicit ConnectivitySubsystem(InternetReachability& system);

private:
    bool HasInternet() const;

    InternetReachability& _system;
};
