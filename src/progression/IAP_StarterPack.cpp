/*
 * Extends the award step that runs when the store reports this pack's code, so a purchase counts
 * whether or not a buy button is waiting for it.
 */
#include "progression/IAP_StarterPack.hpp"

#include "framework/variables/TypedVariables.hpp"

IAP_StarterPack::IAP_StarterPack(std::string key, const platform::IRemoteConfigService& remoteConfig,
                                 BoolEvent* onFetch, StringEvent& onPurchaseSucceeded,
                                 NoAdsHandler& noAdsHandler, IntVariable& starterPackPurchasesCount)
    : IAP_PackWithNoAdsConfigurable(std::move(key), remoteConfig, onFetch, onPurchaseSucceeded, noAdsHandler),
      _starterPackPurchasesCount(starterPackPurchasesCount) {}

void IAP_StarterPack::AwardRewards() {
    // The base grants the ad-free days; the count then rises by one, from 2 to 3 for example.
    IAP_PackWithNoAdsConfigurable::AwardRewards();
    _starterPackPurchasesCount.SetValue(_starterPackPurchasesCount.Value() + 1);
}
