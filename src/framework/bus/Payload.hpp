#pragma once

#include <any>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>

namespace Kestrion::Packages::Subsystem {

class Command;

// The payload of a command that takes any one of several shapes; its handler receives a
// std::variant of them.
template <class... Shapes>
struct OneOf {};

// How a command's declared payload travels in the bus's type-erased std::any, one rule for
// senders (kTakes, Wrap), for the check before any receiver runs (Accepts, Describe) and for
// handlers (Value, Read).
template <class Payload>
struct PayloadTraits {
    // What a handler takes, by const reference.
    using Value = Payload;
    template <class Argument>
    static constexpr bool kTakes = std::is_convertible_v<Argument, Payload>;

    static bool Accepts(const std::type_info& carried) { return carried == typeid(Payload); }
    static std::string Describe();
    template <class Argument>
    static std::any Wrap(Argument&& argument) {
        return std::any(Payload(std::forward<Argument>(argument)));
    }
    // Only for a payload that Accepts.
    static const Value& Read(const std::any& carried) { return *std::any_cast<Payload>(&carried); }
};

template <>
struct PayloadTraits<void> {
    template <class Argument>
    static constexpr bool kTakes = false;

    static bool Accepts(const std::type_info& carried) { return carried == typeid(void); }
    static std::string Describe() { return "no payload"; }
};

template <class... Shapes>
struct PayloadTraits<OneOf<Shapes...>> {
    using Value = std::variant<Shapes...>;
    template <class Argument>
    static constexpr bool kTakes = (std::is_same_v<std::remove_cvref_t<Argument>, Shapes> || ...);

    static bool Accepts(const std::type_info& carried) { return ((carried == typeid(Shapes)) || ...); }
    static std::string Describe();
    template <class Argument>
    static std::any Wrap(Argument&& argument) {
        return std::any(std::forward<Argument>(argument));
    }
    static Value Read(const std::any& carried) {
        std::optional<Value> value;
        (void)((carried.type() == typeid(Shapes) &&
                (value.emplace(std::in_place_type<Shapes>, *std::any_cast<Shapes>(&carried)), true)) ||
               ...);
        return std::move(*value);
    }
};

// Visits the std::variant that a OneOf handler receives, one lambda per shape:
// std::visit(Overloaded{[](const std::string& key) { ... }, ...}, value).
template <class... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};
template <class... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

namespace PayloadDetail {

// The readable name of a payload type; "no payload" for void.
std::string TypeName(const std::type_info& type);

} // namespace PayloadDetail

template <class Payload>
std::string PayloadTraits<Payload>::Describe() {
    return "a payload of type " + PayloadDetail::TypeName(typeid(Payload));
}

template <class... Shapes>
std::string PayloadTraits<OneOf<Shapes...>>::Describe() {
    std::string text;
    ((text += (text.empty() ? "" : ", ") + PayloadDetail::TypeName(typeid(Shapes))), ...);
    return "a payload of one of the types " + text;
}

// Logs an error naming the command, what it expects and what it was sent, and raises
// CommandInvalidParameters: the one answer of the bus to a payload of the wrong type.
[[noreturn]] void RejectPayload(const Command& command, const std::string& expected,
                                const std::type_info& carried);

} // namespace Kestrion::Packages::Subsystem
