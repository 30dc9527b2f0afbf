#pragma once

#include "ads/AdSystemConfig.hpp"
#include "ads/AdUnit.hpp"
#include "ads/AudioAdsData.hpp"
#include "framework/conditions/Conditions.hpp"
#include "framework/serializers/CustomSerializer_JSONRecord.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <string>
#include <vector>

// A condition an interstitial must meet, with the name its refusal reports.
struct AdCondition {
    std::string name;
    Condition* condition = nullptr;
};

// The units of each format, in priority order.
struct AdUnitLists {
    std::vector<AdUnitSettings> interstitial;
    std::vector<AdUnitSettings> rewarded;
    std::vector<AdUnitSettings> banner;
};
TALLYWORKS_JSON_RECORD_DECLARE(AdUnitLists)

// The ads service's configuration ("GameConfig_Ads"): the conditions that gate ads, the
// level interstitials start from, the remote rules and the units. Everything it points
// to lives for the run.
struct KestrionGameConfig_Ads {
    // All must hold for an interstitial (unless forced).
    std::vector<AdCondition> interstitialConditions;
    // Any that holds silences interstitials, banners and audio ads.
    Conditions noAdsConditions;
    // The level the start thresholds compare with; none counts as level 0.
    IntVariable* currentLevel = nullptr;
    // The remote rules; the second for partner-service users (none: they get the first).
    AdSystemConfig_Configurable* adSystemConfig = nullptr;
    AdSystemConfig_Configurable* adSystemConfigZentrix = nullptr;
    AudioAdsData_Configurable* audioAdsData = nullptr;
    AdUnitLists units;
};
