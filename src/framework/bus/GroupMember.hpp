#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace Kestrion::Packages::Subsystem {

// A command or an event: an object declared as a static member of its group's class,
// identified by its address. Declared members carry their group and member names (set by
// the declaration macros below) because C++ cannot look the field up by reflection; any
// other instance prints as "UNKNOWN".
class GroupMember {
public:
    GroupMember(const GroupMember&) = delete;
    GroupMember& operator=(const GroupMember&) = delete;
    virtual ~GroupMember() = default;

    // "Group.Member", or "UNKNOWN" for an instance that is not a declared member.
    std::string ToString() const;
    // The group is the member's class.
    std::type_index Group() const { return typeid(*this); }

protected:
    constexpr GroupMember() = default;
    constexpr GroupMember(const char* groupName, const char* memberName)
        : _groupName(groupName), _memberName(memberName) {}

private:
    const char* _groupName = nullptr;
    const char* _memberName = nullptr;
};

} // namespace Kestrion::Packages::Subsystem

// KESTRION_BUS_MEMBERS(Group, A, B, ...) declares the static members inside the group's
// class; KESTRION_BUS_MEMBER_DEFINITIONS(Group, A, B, ...) defines them after it, each
// knowing its own name. Groups without behaviour of their own use KESTRION_COMMAND_GROUP
// or KESTRION_EVENT_GROUP, which do both.
#define KESTRION_BUS_PARENS ()
#define KESTRION_BUS_EXPAND(...)                                                                             \
    KESTRION_BUS_EXPAND3(KESTRION_BUS_EXPAND3(KESTRION_BUS_EXPAND3(KESTRION_BUS_EXPAND3(__VA_ARGS__))))
#define KESTRION_BUS_EXPAND3(...)                                                                            \
    KESTRION_BUS_EXPAND2(KESTRION_BUS_EXPAND2(KESTRION_BUS_EXPAND2(KESTRION_BUS_EXPAND2(__VA_ARGS__))))
#define KESTRION_BUS_EXPAND2(...)                                                                            \
    KESTRION_BUS_EXPAND1(KESTRION_BUS_EXPAND1(KESTRION_BUS_EXPAND1(KESTRION_BUS_EXPAND1(__VA_ARGS__))))
#define KESTRION_BUS_EXPAND1(...) __VA_ARGS__
#define KESTRION_BUS_FOR_EACH(macro, group, ...)                                                             \
    __VA_OPT__(KESTRION_BUS_EXPAND(KESTRION_BUS_FOR_EACH_STEP(macro, group, __VA_ARGS__)))
#define KESTRION_BUS_FOR_EACH_STEP(macro, group, member, ...)                                                \
    macro(group, member)                                                                                     \
        __VA_OPT__(KESTRION_BUS_FOR_EACH_AGAIN KESTRION_BUS_PARENS(macro, group, __VA_ARGS__))
#define KESTRION_BUS_FOR_EACH_AGAIN() KESTRION_BUS_FOR_EACH_STEP

#define KESTRION_BUS_DECLARE_MEMBER(group, member) static const group member;
#define KESTRION_BUS_DEFINE_MEMBER(group, member) inline const group group::member{#group, #member};

#define KESTRION_BUS_MEMBERS(group, ...)                                                                     \
    KESTRION_BUS_FOR_EACH(KESTRION_BUS_DECLARE_MEMBER, group, __VA_ARGS__)
#define KESTRION_BUS_MEMBER_DEFINITIONS(group, ...)                                                          \
    KESTRION_BUS_FOR_EACH(KESTRION_BUS_DEFINE_MEMBER, group, __VA_ARGS__)
