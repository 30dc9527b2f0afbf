#pragma once

#include "framework/serializers/CustomSerializer.hpp"
#include "framework/variables/SystemLanguage.hpp"
#include "platform/InvariantFormat.hpp"

#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// How a dictionary key is written as text and read back. Strings, integers and languages
// are provided; another key type (a game enumeration, by member name) specializes it.
template <class K>
struct DictionaryKeyText;

template <>
struct DictionaryKeyText<std::string> {
    static std::string Write(const std::string& key) { return key; }
    static std::optional<std::string> Read(std::string_view text) { return std::string(text); }
};

template <class K>
requires(std::integral<K> && !std::same_as<K, bool>) struct DictionaryKeyText<K> {
    static std::string Write(K key) { return std::to_string(key); }
    static std::optional<K> Read(std::string_view text) {
        const std::optional<std::int64_t> value = platform::ParseInt64(text);
        if (value && std::in_range<K>(*value)) {
            return static_cast<K>(*value);
        }
        return std::nullopt;
    }
};

template <>
struct DictionaryKeyText<SystemLanguage> {
    static std::string Write(SystemLanguage key) { return std::string(LanguageName(key)); }
    static std::optional<SystemLanguage> Read(std::string_view text) { return ParseLanguageName(text); }
};

// The JSON pieces the dictionary forms are made of. Only CustomSerializer_Dictionary.cpp
// parses the JSON library, so that every persisted dictionary's header stays light.
namespace DictionaryDetail {

// An element's compact JSON text ("a", 12, true).
std::string WriteValue(const std::string& value);
std::string WriteValue(int value);
std::string WriteValue(std::int64_t value);
std::string WriteValue(double value);
std::string WriteValue(bool value);
// The element the JSON text holds; false when it is not JSON or not of the element's type.
bool ReadValue(std::string_view json, std::string& value);
bool ReadValue(std::string_view json, int& value);
bool ReadValue(std::string_view json, std::int64_t& value);
bool ReadValue(std::string_view json, double& value);
bool ReadValue(std::string_view json, bool& value);

using Members = std::vector<std::pair<std::string, std::string>>;
// {"name":value,...} in the given order, from the names and their values' JSON text.
std::string WriteObject(const Members& members);
// An object's members as names and compact JSON texts; nothing when the text is not one
// JSON object.
std::optional<Members> ReadObject(std::string_view text);

template <class V>
std::optional<V> ValueFromJson(std::string_view json) {
    V value{};
    return ReadValue(json, value) ? std::optional<V>(std::move(value)) : std::nullopt;
}

} // namespace DictionaryDetail

// One compact JSON object, keys as member names ({"1":"a","2":"b"}). Unreadable text gives
// an empty dictionary.
template <class K, class V>
class CustomSerializer_Dictionary : public CustomSerializer<std::map<K, V>> {
public:
    std::string Serialize(const std::map<K, V>& value) const override {
        DictionaryDetail::Members members;
        members.reserve(value.size());
        for (const auto& [key, element] : value) {
            members.emplace_back(DictionaryKeyText<K>::Write(key), DictionaryDetail::WriteValue(element));
        }
        return DictionaryDetail::WriteObject(members);
    }

    std::optional<std::map<K, V>> TryDeserialize(std::string_view text) const override {
        const std::optional<DictionaryDetail::Members> members = DictionaryDetail::ReadObject(text);
        if (!members) {
            return std::nullopt;
        }
        std::map<K, V> result;
        for (const auto& [name, member] : *members) {
            std::optional<K> key = DictionaryKeyText<K>::Read(name);
            std::optional<V> element = DictionaryDetail::ValueFromJson<V>(member);
            if (!key || !element) {
                return std::nullopt;
            }
            result.insert_or_assign(std::move(*key), std::move(*element));
        }
        return result;
    }
};

// Entries "key_json" joined by ";" with no trailing separator ({1: "a", 2: "b"} is
// 1_"a";2_"b"); a "_" inside a key or a value is written as "↔". Unreadable text gives an
// empty dictionary.
template <class K, class V>
class CustomSerializer_DictionaryCollection : public CustomSerializer<std::map<K, V>> {
public:
    std::string Serialize(const std::map<K, V>& value) const override {
        std::string text;
        for (const auto& [key, element] : value) {
            if (!text.empty()) {
                text += ';';
            }
            text += Escape(DictionaryKeyText<K>::Write(key));
            text += '_';
            text += Escape(DictionaryDetail::WriteValue(element));
        }
        return text;
    }

    std::optional<std::map<K, V>> TryDeserialize(std::string_view text) const override {
        std::map<K, V> result;
        if (text.empty()) {
            return result;
        }
        for (const std::string_view entry : CustomSerializerText::Split(text, ';')) {
            const std::vector<std::string_view> parts = CustomSerializerText::Split(entry, '_');
            if (parts.size() != 2) {
                return std::nullopt;
            }
            std::optional<K> key = DictionaryKeyText<K>::Read(Unescape(parts[0]));
            std::optional<V> element = DictionaryDetail::ValueFromJson<V>(Unescape(parts[1]));
            if (!key || !element) {
                return std::nullopt;
            }
            result.insert_or_assign(std::move(*key), std::move(*element));
        }
        return result;
    }

private:
    static constexpr std::string_view kEscapedUnderscore = "\u2194";

    static std::string Escape(std::string_view text) {
        return CustomSerializerText::ReplaceAll(text, "_", kEscapedUnderscore);
    }
    static std::string Unescape(std::string_view text) {
        return CustomSerializerText::ReplaceAll(text, kEscapedUnderscore, "_");
    }
};
