#pragma once

#include "framework/serializers/CustomSerializer.hpp"
#include "platform/Json.hpp"

#include <optional>
#include <string>

// Declares a record's JSON form: one member per listed field, named after it, written in
// the listed order. Reading keeps a field's default when its member is missing; a member
// of the wrong type makes the whole text unreadable. Put it next to the record, in its
// namespace: TALLYWORKS_JSON_RECORD(BlockInternalData, PowerOfTwo, Row, Column)
#define TALLYWORKS_JSON_RECORD(Type, ...)                                                                    \
    template <class BasicJsonType>                                                                           \
    void to_json(BasicJsonType& nlohmann_json_j, const Type& nlohmann_json_t) {                              \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                             \
    }                                                                                                        \
    template <class BasicJsonType>                                                                           \
    void from_json(const BasicJsonType& nlohmann_json_j, Type& nlohmann_json_t) {                            \
        const Type nlohmann_json_default_obj{};                                                              \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__))              \
    }

namespace JsonRecordDetail {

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
