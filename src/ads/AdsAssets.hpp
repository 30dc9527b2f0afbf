#pragma once

#include "ads/ANRDeviceGroupRules.hpp"
#include "ads/AdSystemConfig.hpp"
#include "ads/AdsAssetData.hpp"
#include "ads/AudioAdsData.hpp"
#include "ads/Condition_TemporarilyNoAdsActive.hpp"
#include "ads/KestrionGameConfig_Ads.hpp"
#include "ads/NoAdsHandler.hpp"
#include "ads/SimpleTimerWithOffset.hpp"
#include "analytics/LongVariable.hpp"
#include "framework/conditions/VariableConditions.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <vector>

class PersistedVariables;

namespace platform {
class IRemoteConfigService;
}

// The ads variables, events and no-ads state of a run, made from the designers' ads data
// by the composition root, and living for the whole run.
class AdsAssets {
public:
    AdsAssets(const AdsAssetData& data, const platform::IRemoteConfigService& remoteConfig,
              BoolEvent* onFetch);
    AdsAssets(const AdsAssets&) = delete;
    AdsAssets& operator=(const AdsAssets&) = delete;

    // Enables every variable and the no-ads handler and hands the variables to storage;
    // before the storage system is made.
    void Register(PersistedVariables& variables);

    // The ads service's configuration: these records and units, the two no-ads
    // conditions, and the game's level and extra interstitial conditions.
    KestrionGameConfig_Ads Config(IntVariable* currentLevel, std::vector<AdCondition> interstitialConditions);

    AdSystemConfig_Configurable adSystemConfig;
    AdSystemConfig_Configurable adSystemConfigZentrix;
    AudioAdsData_Configurable audioAdsData;
    ANRDeviceGroupRules_Configurable anrDeviceGroupRules;
    IntVariable adHighCpmImpressionsShown;
    Kestrion::Tallyworks::Analytics::LongVariable lastANRTimestamp;
    BoolVariable boughtNoAds;
    BoolVariable hadNoAdsActive;
    BoolVariable adsAreBackPopupShown;
    SimpleTimerWithOffset noAdsTimer;
    SimpleEvent adsTemporarilyDisabled;
    NoAdsHandler noAdsHandler;
    Condition_NoAds conditionNoAds;
    Condition_TemporarilyNoAdsActive temporarilyNoAds;
    AdUnitLists units;
};
