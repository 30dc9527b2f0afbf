#pragma once

#include "ads/ANRDeviceGroupRules.hpp"
#include "ads/AdSystemConfig.hpp"
#include "ads/AudioAdsData.hpp"
#include "ads/KestrionGameConfig_Ads.hpp"
#include "framework/serializers/CustomSerializer_JSONRecord.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Resources;
}

// The designers' ads data ("ads/GameConfig_Ads"): the units of each format, and the keys
// and defaults of the ads variables (the remote records under their remote keys, the
// persisted state under its storage keys). The values below stand in when the file
// cannot be used; they name no units, so the game then shows no ads.
struct AdsAssetData {
    static constexpr std::string_view kResourceName = "ads/GameConfig_Ads";

    AdUnitLists units;
    std::string adSystemConfigKey = "ad_system_config";
    AdSystemConfig adSystemConfig;
    std::string adSystemConfigZentrixKey = "ad_system_config_zentrix";
    AdSystemConfig adSystemConfigZentrix;
    std::string audioAdsDataKey = "audio_ads_data";
    AudioAdsData audioAdsData;
    std::string anrDeviceGroupRulesKey = "anr_device_group_rules";
    ANRDeviceGroupRules anrDeviceGroupRules;
    std::string adHighCpmImpressionsShownKey = "PlayerData_AdHighCpmImpressionsShown";
    std::string lastANRTimestampKey = "PlayerData_LastANRTimestamp";
    std::string boughtNoAdsKey = "PlayerData_BoughtNoAds";
    std::string hadNoAdsActiveKey = "PlayerData_HadNoAdsActive";
    std::string adsAreBackPopupShownKey = "PlayerData_AdsAreBackPopupShown";
    std::string noAdsTimerKey = "PlayerData_NoAdsTimer";

    // Nothing, after logging an error, for text that does not read, an empty key, two
    // variables under one key or a unit without an id.
    static std::optional<AdsAssetData> FromJson(std::string_view text);
    // The file's data, or the values above when it cannot be used (logged).
    static AdsAssetData Load(const engine::Resources& resources);
};
TALLYWORKS_JSON_RECORD_DECLARE(AdsAssetData)
