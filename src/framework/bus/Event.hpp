#pragma once

#include "framework/bus/GroupMember.hpp"

namespace Kestrion::Packages::Subsystem {

// The base of every event group, declared like a command group.
class Event : public GroupMember {
public:
    // Runs once, when the bus first creates this event's observer.
    virtual void Initialize() const {}
    // Whether the bus records each publication for subscribers that ask for history.
    // Events published every frame say no, or the record would grow with every frame.
    virtual bool KeepsHistory() const { return true; }

protected:
    using GroupMember::GroupMember;
};

} // namespace Kestrion::Packages::Subsystem

// An event group with no behaviour of its own: KESTRION_EVENT_GROUP(AdsEvents, BannerLoad, ...).
#define KESTRION_EVENT_GROUP(group, ...)                                                                     \
    class group final : public ::Kestrion::Packages::Subsystem::Event {                                      \
    public:                                                                                                  \
        group() = default;                                                                                   \
        KESTRION_BUS_MEMBERS(group, __VA_ARGS__)                                                             \
    private:                                                                                                 \
        using Event::Event;                                                                                  \
    };                                                                                                       \
    KESTRION_BUS_MEMBER_DEFINITIONS(group, __VA_ARGS__)
