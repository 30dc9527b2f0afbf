#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Turns a variable's value into the text kept in the preference store and back. Empty text
// stands for absent text everywhere.
template <class T>
class CustomSerializer {
public:
    using ValueType = T;

    virtual ~CustomSerializer() = default;

    virtual std::string Serialize(const T& value) const = 0;

    // The value the text holds, or nothing when any part of it cannot be read.
    virtual std::optional<T> TryDeserialize(std::string_view text) const = 0;

    // The lenient read stored and remote text gets: what cannot be read gives the type's
    // empty value (0, false, empty, absent). Serializers without such a value throw.
    virtual T Deserialize(std::string_view text) const {
        std::optional<T> value = TryDeserialize(text);
        return value ? std::move(*value) : T{};
    }
};

// Text pieces the list and dictionary forms share.
namespace CustomSerializerText {

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
// Every piece between separators, empty ones included ("a,,b" gives "a", "", "b").
std::vector<std::string_view> Split(std::string_view text, char separator);

} // namespace CustomSerializerText
