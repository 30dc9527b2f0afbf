/*
 * Answers the bus's time commands from CloudTimeSystem. The two timestamp commands share one
 * handler, so a change to Timestamp alters the answer to both; each call computes its value afresh
 * from the current clock.
 */
#include "framework/services/CloudTimeSubsystem.hpp"

#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/services/CloudTimeSystem.hpp"

using Kestrion::Packages::Subsystem::CloudTime::CloudTimeCommands;

CloudTimeSubsystem::CloudTimeSubsystem(CloudTimeSystem& system) : _system(system) {
    Handle(CloudTimeCommands::SecondsSinceStart, &CloudTimeSubsystem::SecondsSinceStart);
    Handle(CloudTimeCommands::Timestamp, &CloudTimeSubsystem::Timestamp);
    Handle(CloudTimeCommands::TimestampUTC, &CloudTimeSubsystem::Timestamp);
}

int CloudTimeSubsystem::SecondsSinceStart() const {
    return _system.SecondsSinceStart();
}

std::int64_t CloudTimeSubsystem::Timestamp() const {
    return _system.GetUtcTimestamp();
}
