#pragma once

#include "framework/bus/Command.hpp"
#include "framework/bus/Payload.hpp"

#include <any>
#include <cstddef>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Kestrion::Packages::Subsystem {

namespace SubsystemDetail {

template <class Method>
struct MethodTraits;
template <class Result_, class Class_, class... Arguments_>
struct MethodTraits<Result_ (Class_::*)(Arguments_...)> {
    using Class = Class_;
    using Result = Result_;
    using Arguments = std::tuple<std::remove_cvref_t<Arguments_>...>;
    static constexpr std::size_t kArity = sizeof...(Arguments_);
};
template <class Result_, class Class_, class... Arguments_>
struct MethodTraits<Result_ (Class_::*)(Arguments_...) const>
    : MethodTraits<Result_ (Class_::*)(Arguments_...)> {};

} // namespace SubsystemDetail

// What a handler of a command takes: HandlerValue<decltype(Group::Member)>.
template <class CommandType>
using HandlerValue = typename PayloadTraits<typename std::remove_cvref_t<CommandType>::PayloadType>::Value;

// A service's adapter on the bus: it answers the commands of the groups it serves, usually by
// calling its service. Each command it answers has a handler in its table (see Handle);
// parameters and results travel type-erased, and an empty result stands for "nothing".
class Subsystem {
public:
    Subsystem() = default;
    Subsystem(const Subsystem&) = delete;
    Subsystem& operator=(const Subsystem&) = delete;
    virtual ~Subsystem() = default;

    // The adapter's class name.
    virtual std::string ToString() const;
    // Appends to Commands the groups it serves without handlers of its own.
    virtual void AddSupportedCommandGroups() {}
    virtual void Initialize() {}
    virtual void Dispose() {}
    // Runs the command's handler and returns its answer. A command without a handler raises
    // CommandNotSupported; a payload the handler does not take is rejected (RejectPayload)
    // before the handler runs. An adapter that answers every command of a group alike may
    // override it instead.
    virtual std::any ExecuteCommand(const Command& command, const std::any& parameters);

    // Rejects a payload that the command's handler does not take; a command without a
    // handler passes. The bus asks every receiver of a command before any of them runs.
    void CheckPayload(const Command& command, const std::any& parameters) const;
    bool SupportsCommand(const Command& command) const;

    // Event groups it publishes; documentation only, routing never reads it.
    std::vector<std::type_index> Events;
    // Command groups it serves: those of its handlers and those AddSupportedCommandGroups adds.
    std::vector<std::type_index> Commands;

protected:
    // Makes `handler`, a method of the adapter, the answer to `command` and the command's
    // group one it serves; called once per command, in the constructor. The handler takes
    // what the command declares: nothing, the payload (by const reference), or for a
    // OneOf<...> the std::variant of its shapes. Any other signature does not compile.
    template <class Group, class Payload, class Method>
    void Handle(const CommandOf<Group, Payload>& command, Method handler);

private:
    struct Handler {
        bool (*accepts)(const std::type_info& carried);
        std::string (*describe)();
        std::function<std::any(const std::any& parameters)> run;
    };

    void AddHandler(const Command& command, std::type_index group, Handler handler);

    std::unordered_map<const Command*, Handler> _handlers;
};

template <class Group, class Payload, class Method>
void Subsystem::Handle(const CommandOf<Group, Payload>& command, Method handler) {
    using Traits = PayloadTraits<Payload>;
    using Signature = SubsystemDetail::MethodTraits<Method>;
    using Self = typename Signature::Class;
    static_assert(std::is_base_of_v<Subsystem, Self>, "a handler is a method of the adapter");
    if constexpr (std::is_void_v<Payload>) {
        static_assert(Signature::kArity == 0, "the command takes no payload");
    } else {
        static_assert(std::is_same_v<typename Signature::Arguments, std::tuple<typename Traits::Value>>,
                      "the handler must take the command's payload");
    }
    AddHandler(command, typeid(Group),
               {&Traits::Accepts, &Traits::Describe, [this, handler](const std::any& parameters) -> std::any {
                    Self& self = static_cast<Self&>(*this);
                    const auto call = [&]() -> decltype(auto) {
                        if constexpr (std::is_void_v<Payload>) {
                            return (self.*handler)();
                        } else {
                            return (self.*handler)(Traits::Read(parameters));
                        }
                    };
                    if constexpr (std::is_void_v<typename Signature::Result>) {
                        call();
                        return {};
                    } else {
                        return call();
                    }
                }});
}

} // namespace Kestrion::Packages::Subsystem
