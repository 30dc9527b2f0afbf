#pragma once

#include "ads/ActionsForDeviceGroup.hpp"
#include "framework/bus/Subsystem.hpp"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class AdsSystem;

// The parameter records of AdsCommands.
namespace Kestrion::Packages::Subsystem::Ads {

struct AttemptShowInterstitialParameters {
    std::string placement{};
    std::function<void()> onClose{};
    bool sendCanvasEvents = true;
    float waitDuration = 0.0f;
    std::function<void()> onAdWillBeShown{};
};

struct AttemptShowRewardedParameters {
    std::string placement{};
    std::function<void()> rewardAction{};
    std::function<void()> notRewardedAction{};
    std::function<void()> notLoadedAction{};
};

struct EnableAudioAdsParameters {
    std::string placement{};
    std::function<void()> onClose{};
    bool resetLimit = false;
};

} // namespace Kestrion::Packages::Subsystem::Ads

// The ads service on the bus (AdsCommands):
//   GetStatus:                            -> bool, the service has started
//   ShowMediationDebugger:                -> nothing
//   AttemptShowInterstitial:              AttemptShowInterstitialParameters -> std::string result
//   TestShowInterstitial:                 the same, past the level, condition and gap rules
//   AttemptShowRewarded:                  AttemptShowRewardedParameters -> std::string result
//   RewardedAdsTimePassedSinceShown,
//   InterstitialAdsTimePassedSinceShown:  -> float seconds
//   IsAllReady, IsBannerReady,
//   IsInterstitialReady, IsRewardedReady: -> bool (all: every format has an ad loaded)
//   InfoAsParameters:                     -> std::vector<std::pair<std::string, std::string>>
//   ShowBanner:                           bool, show or hide -> nothing
//   GetAdsDisabledReason:                 -> std::string ("" while ads are on)
//   EnableAudioAds:                       EnableAudioAdsParameters -> nothing
//   DisableAudioAds:                      -> nothing
//   GetAudioAdsStatus:                    -> bool, an audio ad is playing
//   IsAudioAdsLevelLimitReached:          -> bool
//   GetANRDeviceGroupActions:             -> DeviceGroupActions
// ShowMRec raises CommandNotSupported: the game has no medium-rectangle ads. A parameter
// of the wrong type is rejected with CommandInvalidParameters.
class AdsSubsystem : public Kestrion::Packages::Subsystem::Subsystem {
public:
    explicit AdsSubsystem(AdsSystem& system);

private:
    bool GetStatus() const;
    void ShowMediationDebugger();
    std::string AttemptShowInterstitial(
        const Kestrion::Packages::Subsystem::Ads::AttemptShowInterstitialParameters& payload);
    std::string TestShowInterstitial(
        const Kestrion::Packages::Subsystem::Ads::AttemptShowInterstitialParameters& payload);
    std::string
    ShowInterstitial(const Kestrion::Packages::Subsystem::Ads::AttemptShowInterstitialParameters& payload,
                     bool forceAd);
    std::string
    AttemptShowRewarded(const Kestrion::Packages::Subsystem::Ads::AttemptShowRewardedParameters& payload);
    float RewardedAdsTimePassedSinceShown() const;
    float InterstitialAdsTimePassedSinceShown() const;
    bool IsAllReady() const;
    bool IsBannerReady() const;
    bool IsInterstitialReady() const;
    bool IsRewardedReady() const;
    std::vector<std::pair<std::string, std::string>> Info() const;
    void ShowBanner(bool show);
    std::string GetAdsDisabledReason() const;
    void EnableAudioAds(const Kestrion::Packages::Subsystem::Ads::EnableAudioAdsParameters& payload);
    void DisableAudioAds();
    bool GetAudioAdsStatus() const;
    bool IsAudioAdsLevelLimitReached() const;
    DeviceGroupActions GetANRDeviceGroupActions() const;

    AdsSystem& _system;
};
