/*
 * Adds a purchase listener to the configurable pack: when the reported code is the pack's own,
 * AwardRewards grants the days last read from its record.
 */
#include "progression/IAP_PackWithNoAdsConfigurable.hpp"

#include "ads/NoAdsHandler.hpp"

IAP_PackWithNoAdsConfigurable::IAP_PackWithNoAdsConfigurable(
    std::string key, const platform::IRemoteConfigService& remoteConfig, BoolEvent* onFetch,
    StringEvent& onPurchaseSucceeded, NoAdsHandler& noAdsHandler)
    : IAP_PackConfigurableGeneric(std::move(key), remoteConfig, onFetch),
      _onPurchaseSucceeded(onPurchaseSucceeded), _noAdsHandler(noAdsHandler) {}

IAP_PackWithNoAdsConfigurable::~IAP_PackWithNoAdsConfigurable() {
    // The base destructor reaches only the base's OnDisable, which does not know this
    // subscription.
    IAP_PackWithNoAdsConfigurable::OnDisable();
}

void IAP_PackWithNoAdsConfigurable::OnEnable() {
    // The base reads the remote record first, so code and days are up to date before a purchase
    // can be heard.
    IAP_PackConfigurableGeneric::OnEnable();
    // This flag is separate from the base's own, and keeps repeated enabling from granting the
    // days twice.
    if (!_listening) {
        _onPurchaseSucceeded.Subscribe(engine::Bind<&IAP_PackWithNoAdsConfigurable::PurchaseSucceeded>(this));
        _listening = true;
    }
}

void IAP_PackWithNoAdsConfigurable::OnDisable() {
    if (_listening) {
        _onPurchaseSucceeded.Unsubscribe(
            engine::Bind<&IAP_PackWithNoAdsConfigurable::PurchaseSucceeded>(this));
        _listening = false;
    }
    IAP_PackConfigurableGeneric::OnDisable();
}

void IAP_PackWithNoAdsConfigurable::PurchaseSucceeded(std::string code) {
    if (code == Code()) {
        AwardRewards();
    }
}

void IAP_PackWithNoAdsConfigurable::AwardRewards() {
    _noAdsHandler.AddDaysWithNoAds(daysNoAds);
}
