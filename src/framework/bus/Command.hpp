#pragma once

#include "framework/bus/GroupMember.hpp"

namespace Kestrion::Packages::Subsystem {

// The base of every command group. A group is a class derived from Command whose commands
// are its static members; the bus routes a command by its group to the adapters serving it.
class Command : public GroupMember {
protected:
    using GroupMember::GroupMember;
};

} // namespace Kestrion::Packages::Subsystem

// A command group with no behaviour of its own: KESTRION_COMMAND_GROUP(AdsCommands, GetStatus, ...).
#define KESTRION_COMMAND_GROUP(group, ...)                                                                   \
    class group final : public ::Kestrion::Packages::Subsystem::Command {                                    \
    public:                                                                                                  \
        group() = default;                                                                                   \
        KESTRION_BUS_MEMBERS(group, __VA_ARGS__)                                                             \
    private:                                                                                                 \
        using Command::Command;                                                                              \
    };                                                                                                       \
    KESTRION_BUS_MEMBER_DEFINITIONS(group, __VA_ARGS__)
