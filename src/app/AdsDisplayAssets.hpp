#pragma once

#include "ads/InterstitialTriggerSettings.hpp"
#include "ads/ShowBannerCondition.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/remoteconfig/Variable_Configurable.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/ui/UIStatePopup.hpp"

class PersistedVariables;

namespace platform {
class IRemoteConfigService;
}

namespace app {

// The data of the ad rules on the game screen: the ad-break tables (ordinary and partner
// players), the first game's banner thresholds, the highest block from which audio ads
// run, and the ad-break popup's state, amount, announcement flag and events. Made by the
// composition root, so it outlives every scene.
class AdsDisplayAssets {
public:
    // The placement the ads service is told for the ad break and the level-up interstitial.
    static constexpr const char* kInterstitialAdSource = "gameplay_interstitial";

    // What the first game's banner threshold reads.
    struct BannerInputs {
        Condition* isFirstGame = nullptr;
        IntVariable* gameplayTimePassed = nullptr;
        IntVariable* blocksRemoved = nullptr;
        Obscured_IntVariable* currentMaxValueInGrid = nullptr;
    };

    AdsDisplayAssets(const platform::IRemoteConfigService& remoteConfig, BoolEvent* onFetch,
                     BannerInputs banner);
    AdsDisplayAssets(const AdsDisplayAssets&) = delete;
    AdsDisplayAssets& operator=(const AdsDisplayAssets&) = delete;

    // Enables the variables and the banner condition and hands the variables to storage.
    void Register(PersistedVariables& variables);

    InterstitialAdsSettings_Configurable interstitialAdsSettings;
    InterstitialAdsSettings_Configurable interstitialAdsSettingsP2E;
    IntVariable_Configurable firstGameRequiredTime;
    IntVariable_Configurable firstGameRequiredBlocks;
    IntVariable_Configurable firstGameMinBlockUnlocked;
    IntVariable_Configurable requiredBlockValueToEnableAudioAds;
    Kestrion::Tallyworks::Conditions::ShowBannerCondition showBannerCondition;

    IntVariable interstitialRewardAmount{"InterstitialRewardAmount", 0};
    // Up while the ad-break popup announces its ad.
    BoolVariable adBreakAnnounced{"AdBreakAnnounced", false};
    IntEvent adBreakDiamondsAwarded;
    SimpleEvent levelUpInterstitialClosed;
    UIStatePopup adBreakPopup{"AdBreakPopup", nullptr};
};

} // namespace app
