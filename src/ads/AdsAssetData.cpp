/*
 * Reads the designers' ads data and accepts it whole or not at all. `FromJson` parses the text,
 * then checks the variable keys and the unit ids; the first problem found is logged through
 * `Refuse` and ends the read. `Load` fetches the text and turns a refusal or a missing file into
 * the default data.
 */
#include "ads/AdsAssetData.hpp"

#include "engine/Resources.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/serializers/JsonRecord.hpp"

#include <algorithm>
#include <set>

namespace {

// Returns the empty result itself, so that a check can log and leave in one statement.
std::optional<AdsAssetData> Refuse(const std::string& why) {
    AdsLogger::Error(why, {"AdsAssetData"});
    return std::nullopt;
}

// One unit without an id is enough to refuse the whole file, whichever of the three formats it
// belongs to.
bool AnyUnitWithoutId(const AdUnitLists& units) {
    const auto noId = [](const AdUnitSettings& unit) { return unit.id.empty(); };
    return std::ranges::any_of(units.interstitial, noId) || std::ranges::any_of(units.rewarded, noId) ||
           std::ranges::any_of(units.banner, noId);
}

} // namespace

std::optional<AdsAssetData> AdsAssetData::FromJson(std::string_view text) {
    std::optional<AdsAssetData> data = JsonRecordDetail::Read<AdsAssetData>(text);
    if (!data) {
        return Refuse("the ads data is not a JSON object of the expected form");
    }
    // Remote and stored keys are checked together, so a remote record cannot share a key with a
    // saved value either. The pointers lead into `data`, which must stay where it is until the
    // loop is done. A variable added to the struct needs its key added here to be checked.
    const std::vector<const std::string*> keys = {&data->adSystemConfigKey,
                                                  &data->adSystemConfigZentrixKey,
                                                  &data->audioAdsDataKey,
                                                  &data->anrDeviceGroupRulesKey,
                                                  &data->adHighCpmImpressionsShownKey,
                                                  &data->lastANRTimestampKey,
                                                  &data->boughtNoAdsKey,
                                                  &data->hadNoAdsActiveKey,
                                                  &data->adsAreBackPopupShownKey,
                                                  &data->noAdsTimerKey};
    std::set<std::string> seen;
    for (const std::string* key : keys) {
        if (key->empty()) {
            return Refuse("an ads variable has no key");
        }
        // `insert` reports false in `second` when the key is already in the set, so the second
        // holder of a key is the one that is caught.
        if (!seen.insert(*key).second) {
            return Refuse("two ads variables share the key " + *key);
        }
    }
    if (AnyUnitWithoutId(data->units)) {
        return Refuse("an ad unit has no id");
    }
    return data;
}

AdsAssetData AdsAssetData::Load(const engine::Resources& resources) {
    const std::optional<std::string> text = resources.LoadText(kResourceName);
    std::optional<AdsAssetData> data = text ? FromJson(*text) : Refuse("the ads data is missing");
    return data ? std::move(*data) : AdsAssetData{};
}

TALLYWORKS_JSON_RECORD_DEFINE(AdsAssetData, units, adSystemConfigKey, adSystemConfig,
                              adSystemConfigZentrixKey, adSystemConfigZentrix, audioAdsDataKey, audioAdsData,
                              anrDeviceGroupRulesKey, anrDeviceGroupRules, adHighCpmImpressionsShownKey,
                              lastANRTimestampKey, boughtNoAdsKey, hadNoAdsActiveKey, adsAreBackPopupShownKey,
                              noAdsTimerKey)
