#pragma once

#include "framework/serializers/CustomSerializer.hpp"
#include "framework/variables/SystemLanguage.hpp"
#include "platform/InvariantFormat.hpp"
#include "platform/Json.hpp"

#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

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

namespace DictionaryDetail {

template <class V>
std::optional<V> ValueFromJson(const platform::Json& json) {
    try {
        return json.template get<V>();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

} // namespace DictionaryDetail

// One compact JSON object, keys as member names ({"1":"a","2":"b"}). Unreadable text gives
// an empty dictionary.
template <class K, class V>
class CustomSerializer_Dictionary : public CustomSerializer<std::map<K, V>> {
public:
    std::string Serialize(const std::map<K, V>& value) const override {
        platform::OrderedJson object = platform::OrderedJson::object();
        for (const auto& [key, element] : value) {
            object[DictionaryKeyText<K>::Write(key)] = element;
        }
        return platform::DumpCompact(object);
    }

    std::optional<std::map<K, V>> TryDeserialize(std::string_view text) const override {
        const std::optional<platform::Json> json = platform::ParseJson(text);
        if (!json || !json->is_object()) {
            return std::nullopt;
        }
        std::map<K, V> result;
        for (const auto& [name, member] : json->items()) {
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
            text += Escape(platform::DumpCompact(platform::Json(element)));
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
            const std::optional<platform::Json> json = platform::ParseJson(Unescape(parts[1]));
            std::optional<V> element = json ? DictionaryDetail::ValueFromJson<V>(*json) : std::nullopt;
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
