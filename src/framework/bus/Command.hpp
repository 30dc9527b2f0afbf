#pragma once

#include "framework/bus/GroupMember.hpp"

namespace Kestrion::Packages::Subsystem {

// The base of every command. A command group is a class that cannot be made, whose static
// members are its commands (see KESTRION_COMMAND_GROUP); the bus routes a command by its
// group to the adapters serving it.
class Command : public GroupMember {
protected:
    using GroupMember::GroupMember;
};

// A command of `GroupClass` that takes a `Payload`: none (void), one type, or OneOf<...> (see
// Payload.hpp). Only its group makes it, so every command is a declared member whose address
// stays valid for the whole run, and a deferred execution may keep it.
template <class GroupClass, class Payload = void>
class CommandOf final : public Command {
public:
    using PayloadType = Payload;

private:
    friend GroupClass;
    constexpr CommandOf(const char* groupName, const char* memberName)
        : Command(typeid(GroupClass), groupName, memberName) {}
};

} // namespace Kestrion::Packages::Subsystem

// KESTRION_COMMAND_GROUP(AdsCommands, GetStatus, (ShowBanner, bool), ...) declares a group
// and its commands: a bare name takes no payload, (Name, Type) takes a Type (which may hold
// commas: (Localize, OneOf<std::string, std::pair<std::string, TextCase>>)). A payload type
// need only be declared here, not defined.
#define KESTRION_COMMAND_GROUP(group, ...)                                                                   \
    class group final {                                                                                      \
    public:                                                                                                  \
        group() = delete;                                                                                    \
        KESTRION_BUS_FOR_EACH(KESTRION_BUS_DECLARE_COMMAND, group, __VA_ARGS__)                              \
    };                                                                                                       \
    KESTRION_BUS_FOR_EACH(KESTRION_BUS_DEFINE_COMMAND, group, __VA_ARGS__)

#define KESTRION_BUS_CAT(a, b) KESTRION_BUS_CAT_I(a, b)
#define KESTRION_BUS_CAT_I(a, b) a##b
#define KESTRION_BUS_INVOKE(macro, ...) macro(__VA_ARGS__)
#define KESTRION_BUS_STRIP(...) __VA_ARGS__
// 1 for a parenthesised entry, 0 for a bare name.
#define KESTRION_BUS_IS_PAREN(entry) KESTRION_BUS_IS_PAREN_N(KESTRION_BUS_IS_PAREN_PROBE entry, 0, )
#define KESTRION_BUS_IS_PAREN_PROBE(...) ~, 1,
#define KESTRION_BUS_IS_PAREN_N(...) KESTRION_BUS_IS_PAREN_PICK(__VA_ARGS__)
#define KESTRION_BUS_IS_PAREN_PICK(probe, n, ...) n

#define KESTRION_BUS_DECLARE_COMMAND(group, entry)                                                           \
    KESTRION_BUS_CAT(KESTRION_BUS_DECLARE_COMMAND_, KESTRION_BUS_IS_PAREN(entry))(group, entry)
#define KESTRION_BUS_DECLARE_COMMAND_0(group, name) KESTRION_BUS_DECLARE_TYPED_COMMAND(group, name, void)
#define KESTRION_BUS_DECLARE_COMMAND_1(group, entry)                                                         \
    KESTRION_BUS_INVOKE(KESTRION_BUS_DECLARE_TYPED_COMMAND, group, KESTRION_BUS_STRIP entry)
#define KESTRION_BUS_DECLARE_TYPED_COMMAND(group, name, ...)                                                 \
    static const ::Kestrion::Packages::Subsystem::CommandOf<group, __VA_ARGS__> name;

#define KESTRION_BUS_DEFINE_COMMAND(group, entry)                                                            \
    KESTRION_BUS_CAT(KESTRION_BUS_DEFINE_COMMAND_, KESTRION_BUS_IS_PAREN(entry))(group, entry)
#define KESTRION_BUS_DEFINE_COMMAND_0(group, name) KESTRION_BUS_DEFINE_TYPED_COMMAND(group, name, void)
#define KESTRION_BUS_DEFINE_COMMAND_1(group, entry)                                                          \
    KESTRION_BUS_INVOKE(KESTRION_BUS_DEFINE_TYPED_COMMAND, group, KESTRION_BUS_STRIP entry)
#define KESTRION_BUS_DEFINE_TYPED_COMMAND(group, name, ...)                                                  \
    inline const ::Kestrion::Packages::Subsystem::CommandOf<group, __VA_ARGS__> group::name{#group, #name};
