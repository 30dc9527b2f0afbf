#pragma once

#include "framework/serializers/CustomSerializer_JSONRecord.hpp"
#include "platform/Json.hpp"

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Defines the JSON form a record's header declared with TALLYWORKS_JSON_RECORD_DECLARE:
// one member per listed field, named after it, written in the listed order. Reading keeps
// a field's default when its member is missing; a member of the wrong type makes the whole
// text unreadable. An integer field (or a list of them) reads only JSON integers in its
// range: 3.7 or 1e30 is the wrong type, not a number to cut down. Put it in the record's
// .cpp, in the record's namespace:
// TALLYWORKS_JSON_RECORD_DEFINE(BlockInternalData, PowerOfTwo, Row, Column)
#define TALLYWORKS_JSON_RECORD_DEFINE(Type, ...)                                                             \
    namespace {                                                                                              \
    template <class BasicJsonType>                                                                           \
    void WriteMembers(BasicJsonType& nlohmann_json_j, const Type& nlohmann_json_t) {                         \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                             \
    }                                                                                                        \
    template <class BasicJsonType>                                                                           \
    void ReadMembers(const BasicJsonType& nlohmann_json_j, Type& nlohmann_json_t) {                          \
        const Type nlohmann_json_default_obj{};                                                              \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(TALLYWORKS_JSON_RECORD_FROM, __VA_ARGS__))                  \
    }                                                                                                        \
    }                                                                                                        \
    [[maybe_unused]] void to_json(platform::Json& json, const Type& record) {                                \
        WriteMembers(json, record);                                                                          \
    }                                                                                                        \
    [[maybe_unused]] void to_json(platform::OrderedJson& json, const Type& record) {                         \
        WriteMembers(json, record);                                                                          \
    }                                                                                                        \
    [[maybe_unused]] void from_json(const platform::Json& json, Type& record) {                              \
        ReadMembers(json, record);                                                                           \
    }                                                                                                        \
    [[maybe_unused]] void from_json(const platform::OrderedJson& json, Type& record) {                       \
        ReadMembers(json, record);                                                                           \
    }                                                                                                        \
    TALLYWORKS_JSON_TEXT_DEFINE(Type)

// Defines the text functions of TALLYWORKS_JSON_RECORD_DECLARE for a record whose to_json
// and from_json are written by hand.
#define TALLYWORKS_JSON_TEXT_DEFINE(Type)                                                                    \
    std::string WriteJsonRecord(const Type& record) {                                                        \
        return JsonRecordDetail::Write(record);                                                              \
    }                                                                                                        \
    bool ReadJsonRecord(std::string_view text, std::optional<Type>& record) {                                \
        return JsonRecordDetail::ReadText(text, record);                                                     \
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

// False for unreadable text; "null" is the absent record.
template <class T>
bool ReadText(std::string_view text, std::optional<T>& record) {
    std::optional<platform::OrderedJson> json = platform::ParseJson<platform::OrderedJson>(text);
    if (!json) {
        return false;
    }
    if (json->is_null()) {
        record.reset();
        return true;
    }
    record = FromJson<T>(*json);
    return record.has_value();
}

// The record the text holds; nothing for unreadable text or "null".
template <class T>
std::optional<T> Read(std::string_view text) {
    std::optional<T> record;
    return ReadText(text, record) ? record : std::nullopt;
}

} // namespace JsonRecordDetail
