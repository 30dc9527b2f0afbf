/*
 * Answers the ads commands of the bus by passing each one to the ads system or one of its ad
 * formats. The constructor ties every command to a method, and the methods keep no state of their
 * own, so an answer reflects the system at the moment of asking. Show requests return a text
 * result at once and hand the caller's callbacks on to the ad format.
 */
#include "ads/AdsSubsystem.hpp"

#include "ads/AdsSystem.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "platform/InvariantFormat.hpp"

using namespace Kestrion::Packages::Subsystem::Ads;

// A method answers the bus only once it is bound here, so a new command needs both a method and a
// Handle line. The methods work on the given system without checking its state first.
AdsSubsystem::AdsSubsystem(AdsSystem& system) : _system(system) {
    Handle(AdsCommands::GetStatus, &AdsSubsystem::GetStatus);
    Handle(AdsCommands::ShowMediationDebugger, &AdsSubsystem::ShowMediationDebugger);
    Handle(AdsCommands::AttemptShowInterstitial, &AdsSubsystem::AttemptShowInterstitial);
    Handle(AdsCommands::TestShowInterstitial, &AdsSubsystem::TestShowInterstitial);
    Handle(AdsCommands::AttemptShowRewarded, &AdsSubsystem::AttemptShowRewarded);
    Handle(AdsCommands::RewardedAdsTimePassedSinceShown, &AdsSubsystem::RewardedAdsTimePassedSinceShown);
    Handle(AdsCommands::InterstitialAdsTimePassedSinceShown,
           &AdsSubsystem::InterstitialAdsTimePassedSinceShown);
    Handle(AdsCommands::IsAllReady, &AdsSubsystem::IsAllReady);
    Handle(AdsCommands::IsBannerReady, &AdsSubsystem::IsBannerReady);
    Handle(AdsCommands::IsInterstitialReady, &AdsSubsystem::IsInterstitialReady);
    Handle(AdsCommands::IsRewardedReady, &AdsSubsystem::IsRewardedReady);
    Handle(AdsCommands::InfoAsParameters, &AdsSubsystem::Info);
    Handle(AdsCommands::ShowBanner, &AdsSubsystem::ShowBanner);
    Handle(AdsCommands::GetAdsDisabledReason, &AdsSubsystem::GetAdsDisabledReason);
    Handle(AdsCommands::EnableAudioAds, &AdsSubsystem::EnableAudioAds);
    Handle(AdsCommands::DisableAudioAds, &AdsSubsystem::DisableAudioAds);
    Handle(AdsCommands::GetAudioAdsStatus, &AdsSubsystem::GetAudioAdsStatus);
    Handle(AdsCommands::IsAudioAdsLevelLimitReached, &AdsSubsystem::IsAudioAdsLevelLimitReached);
    Handle(AdsCommands::GetANRDeviceGroupActions, &AdsSubsystem::GetANRDeviceGroupActions);
}

// True says the system has finished initializing, not that an ad is loaded; the readiness commands
// below answer that for each format.
bool AdsSubsystem::GetStatus() const {
    return _system.Initialized();
}

void AdsSubsystem::ShowMediationDebugger() {
    _system.Service().ShowMediationDebugger();
}

std::string AdsSubsystem::AttemptShowInterstitial(const AttemptShowInterstitialParameters& payload) {
    return ShowInterstitial(payload, false);
}

std::string AdsSubsystem::TestShowInterstitial(const AttemptShowInterstitialParameters& payload) {
    return ShowInterstitial(payload, true);
}

// Both interstitial commands end here and differ only in forceAd: false for a normal attempt, true
// for the test one. The result is a local string that AttemptShow fills by reference, so it must
// be written before that call returns. Whatever happens to the ad afterwards can reach the caller
// only through the payload's callbacks.
std::string AdsSubsystem::ShowInterstitial(const AttemptShowInterstitialParameters& payload, bool forceAd) {
    std::string result;
    _system.interstitialAds().AttemptShow(payload.placement, payload.onClose, result,
                                          payload.sendCanvasEvents, payload.waitDuration,
                                          payload.onAdWillBeShown, forceAd);
    return result;
}

std::string AdsSubsystem::AttemptShowRewarded(const AttemptShowRewardedParameters& payload) {
    std::string result;
    // The result goes second here but third in the interstitial call, so the two argument lists
    // can't be copied from one another.
    _system.rewardedAds().AttemptShow(payload.placement, result, payload.rewardAction,
                                      payload.notRewardedAction, payload.notLoadedAction);
    return result;
}

float AdsSubsystem::RewardedAdsTimePassedSinceShown() const {
    return _system.rewardedAds().lastShowTimer().TimePassed();
}

float AdsSubsystem::InterstitialAdsTimePassedSinceShown() const {
    return _system.interstitialAds().lastShowTimer().TimePassed();
}

bool AdsSubsystem::IsAllReady() const {
    // Audio ads don't count towards this answer. One format that isn't ready makes it false: with
    // interstitial and rewarded ready but no banner, the result is false.
    return _system.interstitialAds().IsReady() && _system.rewardedAds().IsReady() &&
           _system.bannerAds().IsReady();
}

bool AdsSubsystem::IsBannerReady() const {
    return _system.bannerAds().IsReady();
}

bool AdsSubsystem::IsInterstitialReady() const {
    return _system.interstitialAds().IsReady();
}

bool AdsSubsystem::IsRewardedReady() const {
    return _system.rewardedAds().IsReady();
}

void AdsSubsystem::ShowBanner(bool show) {
    if (show) {
        _system.bannerAds().Show();
    } else {
        _system.bannerAds().Hide();
    }
}

std::string AdsSubsystem::GetAdsDisabledReason() const {
    return _system.GetAdsDisabledReason();
}

void AdsSubsystem::EnableAudioAds(const EnableAudioAdsParameters& payload) {
    // The reset comes before Show so that the new request starts with the limit already cleared.
    // Without resetLimit the limit stays as earlier plays left it.
    if (payload.resetLimit) {
        _system.audioAds().ResetLimit();
    }
    _system.audioAds().Show(payload.placement, payload.onClose);
}

void AdsSubsystem::DisableAudioAds() {
    _system.audioAds().Close();
}

bool AdsSubsystem::GetAudioAdsStatus() const {
    return _system.audioAds().IsPlaying();
}

bool AdsSubsystem::IsAudioAdsLevelLimitReached() const {
    return _system.audioAds().IsLevelLimitReached();
}

DeviceGroupActions AdsSubsystem::GetANRDeviceGroupActions() const {
    return _system.GetANRDeviceGroupActions();
}

std::vector<std::pair<std::string, std::string>> AdsSubsystem::Info() const {
    // Every value is sent as text, so the flags are formatted first. The banner and audio entries
    // report what is showing or playing now, whereas the interstitial and rewarded ones report
    // readiness; banner_showing can thus differ from what IsBannerReady answers.
    const auto flag = [](bool value) { return platform::FormatBoolean(value); };
    return {{"initialized", flag(_system.Initialized())},
            {"disabled_reason", _system.GetAdsDisabledReason()},
            {"interstitial_ready", flag(_system.interstitialAds().IsReady())},
            {"rewarded_ready", flag(_system.rewardedAds().IsReady())},
            {"banner_showing", flag(_system.bannerAds().IsShowing())},
            {"audio_playing", flag(_system.audioAds().IsPlaying())}};
}
