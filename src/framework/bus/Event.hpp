#pragma once

#include "framework/bus/GroupMember.hpp"

namespace Kestrion::Packages::Subsystem {

// The base of every event group. A group is a class derived from Event whose events are its
// static members, made only by the group's declaration. What an event carries is fixed by
// its first observer (see Facade).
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

// KESTRION_BUS_MEMBERS(Group, A, B, ...) declares the events inside the group's class;
// KESTRION_BUS_MEMBER_DEFINITIONS(Group, A, B, ...) defines them after it, each knowing its
// own name. A group with behaviour of its own (overrides of Initialize or KeepsHistory)
// uses the two around its class; any other uses KESTRION_EVENT_GROUP.
#define KESTRION_BUS_DECLARE_EVENT(group, member) static const group member;
#define KESTRION_BUS_DEFINE_EVENT(group, member)                                                             \
    inline const group group::member{typeid(group), #group, #member};
#define KESTRION_BUS_MEMBERS(group, ...) KESTRION_BUS_FOR_EACH(KESTRION_BUS_DECLARE_EVENT, group, __VA_ARGS__)
#define KESTRION_BUS_MEMBER_DEFINITIONS(group, ...)                                                          \
    KESTRION_BUS_FOR_EACH(KESTRION_BUS_DEFINE_EVENT, group, __VA_ARGS__)

// An event group with no behaviour of its own: KESTRION_EVENT_GROUP(AdsEvents, BannerLoad, ...).
#define KESTRION_EVENT_GROUP(group, ...)                                                                     \
    class group final : public ::Kestrion::Packages::Subsystem::Event {                                      \
    public:                                                                                                  \
        KESTRION_BUS_MEMBERS(group, __VA_ARGS__)                                                             \
    private:                                                                                                 \
        using Event::Event;                                                                                  \
    };                                                                                                       \
    KESTRION_BUS_MEMBER_DEFINITIONS(group, __VA_ARGS__)
