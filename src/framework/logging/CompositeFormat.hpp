#pragma once

#include "platform/InvariantFormat.hpp"

#include <concepts>
#include <span>
#include <sstream>
#include <string>
#include <string_view>

// Numbered-placeholder formatting for log texts: "{0}" is replaced by the first argument, "{1}" by the
// second, "{{" and "}}" stand for single braces. Arguments are turned into invariant text first, so a
// line reads the same on every machine.
namespace CompositeFormat {

// Throws std::invalid_argument for an unclosed or stray brace, a placeholder that is not a plain index
// (alignment and format specifiers are not supported) and an index beyond the arguments.
std::string Format(std::string_view format, std::span<const std::string> arguments);

// The texts separated by ", ".
template <class Texts>
std::string Join(const Texts& texts) {
    std::string joined;
    std::string_view separator;
    for (const auto& text : texts) {
        joined += separator;
        joined += text;
        separator = ", ";
    }
    return joined;
}

template <class T>
concept Streamable = requires(std::ostream& stream, const T& value) {
    stream << value;
};

template <class T>
std::string ToText(const T& value) {
    if constexpr (std::convertible_to<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::same_as<T, bool>) {
        return platform::FormatBoolean(value);
    } else if constexpr (std::same_as<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::integral<T>) {
        return std::to_string(value);
    } else if constexpr (std::same_as<T, float>) {
        return platform::FormatFloat(value);
    } else if constexpr (std::floating_point<T>) {
        return platform::FormatDouble(static_cast<double>(value));
    } else {
        static_assert(Streamable<T>, "a log argument needs a text form");
        std::ostringstream stream;
        stream.imbue(std::locale::classic());
        stream << value;
        return std::move(stream).str();
    }
}

} // namespace CompositeFormat
