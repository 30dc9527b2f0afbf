/*
 * Converts pack records to and from JSON text. Read accepts only a JSON object and reports whether
 * it named the rewards; Write keeps only the members that differ from a default-built record.
 */
#include "progression/PackData.hpp"

#include "framework/serializers/CustomSerializer_JSONRecord.hpp"
#include "platform/Json.hpp"

TALLYWORKS_JSON_RECORD(PackResource, itemName, amount)
TALLYWORKS_JSON_RECORD(PackData, active, type, code, locale, priceUSD, priceEUR, rewards, noAds)
TALLYWORKS_JSON_RECORD(PackDataWithNoAds, active, type, code, locale, priceUSD, priceEUR, rewards, noAds,
                       daysNoAds)

namespace PackDataJson {

template <class T>
std::optional<T> Read(std::string_view text, bool& hasRewards) {
    hasRewards = false;
    std::optional<platform::OrderedJson> json = platform::ParseJson<platform::OrderedJson>(text);
    if (!json || !json->is_object()) {
        return std::nullopt;
    }
    // Taken from the text itself, because after conversion a missing list and an empty one look
    // the same.
    hasRewards = json->contains("rewards");
    return JsonRecordDetail::FromJson<T>(*json);
}

template <class T>
std::string Write(const T& record) {
    platform::OrderedJson json = record;
    // Serializing a fresh T makes the struct's own initializers the defaults: a pack with just
    // active true and type 2 writes only those two members.
    const platform::OrderedJson defaults = T{};
    platform::OrderedJson written = platform::OrderedJson::object();
    for (const auto& [name, value] : json.items()) {
        if (value != defaults.at(name)) {
            written[name] = value;
        }
    }
    return platform::DumpCompact(written);
}

// The template bodies live in this source file, so another record type needs its own pair of
// instantiations here or it will not link.
template std::optional<PackData> Read<PackData>(std::string_view, bool&);
template std::optional<PackDataWithNoAds> Read<PackDataWithNoAds>(std::string_view, bool&);
template std::string Write<PackData>(const PackData&);
template std::string Write<PackDataWithNoAds>(const PackDataWithNoAds&);

} // namespace PackDataJson
