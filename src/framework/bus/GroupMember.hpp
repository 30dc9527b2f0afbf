#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace Kestrion::Packages::Subsystem {

// A command or an event: an object declared as a static member of its group's class,
// identified by its address. Members carry their group and member names (set by the
// declaration macros below) because C++ cannot look the field up by reflection.
class GroupMember {
public:
    GroupMember(const GroupMember&) = delete;
    GroupMember& operator=(const GroupMember&) = delete;
    virtual ~GroupMember() = default;

    // "Group.Member".
    std::string ToString() const;
    // The class that declares the member.
    std::type_index Group() const { return *_group; }

protected:
    constexpr GroupMember(const std::type_info& group, const char* groupName, const char* memberName)
        : _group(&group), _groupName(groupName), _memberName(memberName) {}

private:
    const std::type_info* _group;
    const char* _groupName;
    const char* _memberName;
};

} // namespace Kestrion::Packages::Subsystem

// KESTRION_BUS_FOR_EACH(macro, Group, A, B, ...) expands macro(Group, A) macro(Group, B) ...;
// the group macros of Command.hpp and Event.hpp declare their members with it.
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
