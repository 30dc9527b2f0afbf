#pragma once

#include "progression/IAP_PackWithNoAdsConfigurable.hpp"

class IntVariable;

// The starter pack: a pack with ad-free days whose every purchase also counts towards the
// offer's maximum, which can close the offer.
class IAP_StarterPack : public IAP_PackWithNoAdsConfigurable {
public:
    IAP_StarterPack(std::string key, const platform::IRemoteConfigService& remoteConfig, BoolEvent* onFetch,
                    StringEvent& onPurchaseSucceeded, NoAdsHandler& noAdsHandler,
                    IntVariable& starterPackPurchasesCount);

protected:
    void AwardRewards() override;

private:
    IntVariable& _starterPackPurchasesCount;
};
