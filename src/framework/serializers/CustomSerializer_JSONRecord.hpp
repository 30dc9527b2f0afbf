#pragma once

#include "framework/serializers/CustomSerializer.hpp"
#include "platform/Json.hpp"

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Declares a record's JSON form: one member per listed field, named after it, written in
// the listed order. Reading keeps a field's default when its member is missing; a member
// of the wrong type makes the whole text unreadable. An integer field (or a list of them)
// reads only JSON integers in its range: 3.7 or 1e30 is the wrong type, not a number to
// cut down. Put it next to the record, in its namespace:
// TALLYWORKS_JSON_RECORD(BlockInternalData, PowerOfTwo, Row, Column)
#define TALLYWORKS_JSON_RECORD(Type, ...)                                                                    \
    template <class BasicJsonType>                                                                           \
    void to_json(BasicJsonType& nlohmann_json_j, const Type& nlohmann_json_t) {                              \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                             \
    }                                                                                                        \
    template <class BasicJsonType>                                                                           \
    void from_json(const BasicJsonType& nlohmann_json_j, Type& nlohmann_json_t) {                            \
        const Type nlohmann_json_default_obj{};                                                              \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(TALLYWORKS_JSON_RECORD_FROM, __VA_ARGS__))                  \
    }

#define TALLYWORKS_JSON_RECORD_FROM(field)                                                                   \
    JsonRecordDetail::ReadMember(nlohmann_json_j, #field, nlohmann_json_t.field,                             \
                                 nlohmann_json_default_obj.field);

namespace JsonRecordDetail {

template <class T>
constexpr bool kIsVector = false;
template <class T, class A>
constexpr bool kIsVector<std::vector<T, A>> = true;

// Throws the library's own type error, so that every reader that already catches
// nlohmann's exceptions treats the text as unreadable.
template <class J>
[[noreturn]] void WrongType(const J& json, const char* expected) {
    throw J::type_error::create(302, std::string("type must be ") + expected + ", but is " + json.type_name(),
                                &json);
}

template <class J, class T>
void ReadValue(const J& json, T& out) {
    if constexpr (std::integral<T> && !std::same_as<T, bool>) {
        if (json.is_number_unsigned()) {
            const auto value = json.template get<std::uint64_t>();
            if (!std::in_range<T>(value)) {
                WrongType(json, "an integer in range");
            }
            out = static_cast<T>(value);
        } else if (json.is_number_integer()) {
            const auto value = json.template get<std::int64_t>();
            if (!std::in_range<T>(value)) {
                WrongType(json, "an integer in range");
            }
            out = static_cast<T>(value);
        } else {
            WrongType(json, "an integer");
        }
    } else if constexpr (kIsVector<T>) {
        if (!json.is_array()) {
            WrongType(json, "array");
        }
        T values;
        values.reserve(json.size());
        for (const auto& element : json) {
            typename T::value_type value{};
            ReadValue(element, value);
            values.push_back(std::move(value));
        }
        out = std::move(values);
    } else {
        out = json.template get<T>();
    }
}

template <class J, class T>
void ReadMember(const J& object, const char* name, T& field, const T& fallback) {
    if (!object.is_object()) {
        WrongType(object, "object");
    }
    const auto found = object.find(name);
    if (found == object.end()) {
        field = fallback;
    } else {
        ReadValue(*found, field);
    }
}

template <class T>
std::string Write(const T& record) {
    return platform::DumpCompact(platform::OrderedJson(record));
}

template <class T>
std::optional<T> FromJson(const platform::OrderedJson& json) {
    try {
        return json.template get<T>();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

template <class T>
std::optional<T> Read(std::string_view text) {
    std::optional<platform::OrderedJson> json = platform::ParseJson<platform::OrderedJson>(text);
    return json ? FromJson<T>(*json) : std::nullopt;
}

} // namespace JsonRecordDetail

// A record as compact JSON ({"a":1,"b":[2]}); the absent record is "null". Unreadable
// text gives the absent record, silently.
template <class T>
class CustomSerializer_JSONRecord : public CustomSerializer<std::optional<T>> {
public:
    std::string Serialize(const std::optional<T>& value) const override {
        return value ? JsonRecordDetail::Write(*value) : std::string("null");
    }
    std::optional<std::optional<T>> TryDeserialize(std::string_view text) const override {
        std::optional<platform::OrderedJson> json = platform::ParseJson<platform::OrderedJson>(text);
        if (!json) {
            return std::nullopt;
        }
        if (json->is_null()) {
            return std::optional<T>();
        }
        std::optional<T> record = JsonRecordDetail::FromJson<T>(*json);
        if (!record) {
            return std::nullopt;
        }
        return record;
    }
};

// The same compact JSON for records that are never absent: unreadable text gives a
// default-built record.
template <class T>
class CustomSerializer_JSON : public CustomSerializer<T> {
public:
    std::string Serialize(const T& value) const override { return JsonRecordDetail::Write(value); }
    std::optional<T> TryDeserialize(std::string_view text) const override {
        return JsonRecordDetail::Read<T>(text);
    }
};
