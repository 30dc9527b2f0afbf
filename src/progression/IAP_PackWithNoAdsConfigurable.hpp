#pragma once

#include "progression/IAP_PackConfigurableGeneric.hpp"

class NoAdsHandler;

// A pack that also grants ad-free days. It listens for its own purchase itself, so the
// days start whatever screen is open when the store reports it.
class IAP_PackWithNoAdsConfigurable : public IAP_PackConfigurableGeneric<PackDataWithNoAds> {
public:
    IAP_PackWithNoAdsConfigurable(std::string key, const platform::IRemoteConfigService& remoteConfig,
                                  BoolEvent* onFetch, StringEvent& onPurchaseSucceeded,
                                  NoAdsHandler& noAdsHandler);
    ~IAP_PackWithNoAdsConfigurable() override;

    void OnEnable();
    void OnDisable();

    int DaysNoAds() const { return daysNoAds; }
    void PurchaseSucceeded(std::string code);

protected:
    virtual void AwardRewards();
    void TakeRecord(const PackDataWithNoAds& record) override { daysNoAds = record.daysNoAds; }
    void FillRecord(PackDataWithNoAds& record) const override { record.daysNoAds = daysNoAds; }

    int daysNoAds = 0;

private:
    StringEvent& _onPurchaseSucceeded;
    NoAdsHandler& _noAdsHandler;
    bool _listening = false;
};
