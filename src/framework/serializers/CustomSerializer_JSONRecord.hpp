#pragma once

#include "framework/serializers/CustomSerializer.hpp"
#include "platform/JsonFwd.hpp"

#include <optional>
#include <string>
#include <string_view>

// Declares a record's JSON form beside the record, in its namespace: to_json and from_json
// for both JSON value types, and the compact text the serializers below keep. The record's
// .cpp defines them with TALLYWORKS_JSON_RECORD_DEFINE (framework/serializers/JsonRecord.hpp),
// so that only that file parses the JSON library's header.
// TALLYWORKS_JSON_RECORD_DECLARE(BlockInternalData)
#define TALLYWORKS_JSON_RECORD_DECLARE(Type)                                                                 \
    void to_json(platform::Json& json, const Type& record);                                                  \
    void to_json(platform::OrderedJson& json, const Type& record);                                           \
    void from_json(const platform::Json& json, Type& record);                                                \
    void from_json(const platform::OrderedJson& json, Type& record);                                         \
    /* Compact JSON ({"a":1,"b":[2]}). */                                                                    \
    std::string WriteJsonRecord(const Type& record);                                                         \
    /* False for unreadable text; "null" reads as the absent record. */                                      \
    bool ReadJsonRecord(std::string_view text, std::optional<Type>& record);

// A record as compact JSON ({"a":1,"b":[2]}); the absent record is "null". Unreadable
// text gives the absent record, silently.
template <class T>
class CustomSerializer_JSONRecord : public CustomSerializer<std::optional<T>> {
public:
    std::string Serialize(const std::optional<T>& value) const override {
        return value ? WriteJsonRecord(*value) : std::string("null");
    }
    std::optional<std::optional<T>> TryDeserialize(std::string_view text) const override {
        std::optional<T> record;
        if (!ReadJsonRecord(text, record)) {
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
    std::string Serialize(const T& value) const override { return WriteJsonRecord(value); }
    std::optional<T> TryDeserialize(std::string_view text) const override {
        std::optional<T> record;
        if (!ReadJsonRecord(text, record)) {
            return std::nullopt;
        }
        return record;
    }
};
