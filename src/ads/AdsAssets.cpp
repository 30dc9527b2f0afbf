/*
 * Builds the ads variables from the designers' data and hands them out to storage and to the ads
 * service. The constructor gives each variable its key and default, `Register` switches them on
 * and passes them to storage, and `Config` bundles them with the no-ads conditions.
 */
#include "ads/AdsAssets.hpp"

#include "framework/storage/PersistedVariables.hpp"

// Members are built in the order the class declares them, not the order written here. The no-ads
// handler is made from the timer, the flags and the event, and the conditions from a flag and the
// handler, so those must stay declared ahead of what uses them.
AdsAssets::AdsAssets(const AdsAssetData& data, const platform::IRemoteConfigService& remoteConfig,
                     BoolEvent* onFetch)
    : adSystemConfig(data.adSystemConfigKey, data.adSystemConfig, remoteConfig, onFetch),
      adSystemConfigZentrix(data.adSystemConfigZentrixKey, data.adSystemConfigZentrix, remoteConfig, onFetch),
      audioAdsData(data.audioAdsDataKey, data.audioAdsData, remoteConfig, onFetch),
      anrDeviceGroupRules(data.anrDeviceGroupRulesKey, data.anrDeviceGroupRules, remoteConfig, onFetch),
      adHighCpmImpressionsShown(data.adHighCpmImpressionsShownKey, 0),
      lastANRTimestamp(data.lastANRTimestampKey, 0), boughtNoAds(data.boughtNoAdsKey, false),
      hadNoAdsActive(data.hadNoAdsActiveKey, false),
      adsAreBackPopupShown(data.adsAreBackPopupShownKey, false), noAdsTimer(data.noAdsTimerKey),
      noAdsHandler({noAdsTimer, boughtNoAds, hadNoAdsActive, adsAreBackPopupShown, adsTemporarilyDisabled}),
      conditionNoAds(&boughtNoAds), temporarilyNoAds(&noAdsHandler), units(data.units) {}

void AdsAssets::Register(PersistedVariables& variables) {
    const auto add = [&variables](auto& variable) {
        variable.OnEnable();
        variables.Add(variable);
    };
    add(adSystemConfig);
    add(adSystemConfigZentrix);
    add(audioAdsData);
    add(anrDeviceGroupRules);
    add(adHighCpmImpressionsShown);
    add(lastANRTimestamp);
    add(boughtNoAds);
    add(hadNoAdsActive);
    add(adsAreBackPopupShown);
    add(noAdsTimer);
    // The handler comes last, once the variables it was made from are enabled.
    noAdsHandler.OnEnable();
}

KestrionGameConfig_Ads AdsAssets::Config(IntVariable* currentLevel,
                                         std::vector<AdCondition> interstitialConditions) {
    KestrionGameConfig_Ads config;
    config.interstitialConditions = std::move(interstitialConditions);
    // The configuration points at members of this object, so it must not outlive it. The unit
    // lists are assigned by value.
    config.noAdsConditions = Conditions({&conditionNoAds, &temporarilyNoAds});
    config.currentLevel = currentLevel;
    config.adSystemConfig = &adSystemConfig;
    config.adSystemConfigZentrix = &adSystemConfigZentrix;
    config.audioAdsData = &audioAdsData;
    config.units = units;
    return config;
}
