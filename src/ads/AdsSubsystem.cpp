#include "ads/AdsSubsystem.hpp"

#include "ads/AdsSystem.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/CommandException.hpp"
#include "platform/InvariantFormat.hpp"

using Kestrion::Packages::Subsystem::Command;
using Kestrion::Packages::Subsystem::CommandInvalidParameters;
using Kestrion::Packages::Subsystem::CommandNotSupported;
using namespace Kestrion::Packages::Subsystem::Ads;

namespace {

template <class T>
const T& Payload(const Command& command, const std::any& parameters) {
    const T* payload = std::any_cast<T>(&parameters);
    if (payload == nullptr) {
        throw CommandInvalidParameters(command);
    }
    return *payload;
}

} // namespace

void AdsSubsystem::AddSupportedCommandGroups() {
    Commands.emplace_back(typeid(AdsCommands));
}

std::any AdsSubsystem::ExecuteCommand(const Command& command, const std::any& parameters) {
    if (&command == &AdsCommands::GetStatus) {
        return _system.Initialized();
    }
    if (&command == &AdsCommands::ShowMediationDebugger) {
        _system.Service().ShowMediationDebugger();
        return {};
    }
    if (&command == &AdsCommands::AttemptShowInterstitial || &command == &AdsCommands::TestShowInterstitial) {
        return ShowInterstitial(command, parameters, &command == &AdsCommands::TestShowInterstitial);
    }
    if (&command == &AdsCommands::AttemptShowRewarded) {
        const auto& payload = Payload<AttemptShowRewardedParameters>(command, parameters);
        std::string result;
        _system.rewardedAds().AttemptShow(payload.placement, result, payload.rewardAction,
                                          payload.notRewardedAction, payload.notLoadedAction);
        return result;
    }
    if (&command == &AdsCommands::RewardedAdsTimePassedSinceShown) {
        return _system.rewardedAds().lastShowTimer().TimePassed();
    }
    if (&command == &AdsCommands::InterstitialAdsTimePassedSinceShown) {
        return _system.interstitialAds().lastShowTimer().TimePassed();
    }
    if (&command == &AdsCommands::IsAllReady) {
        return _system.interstitialAds().IsReady() && _system.rewardedAds().IsReady() &&
               _system.bannerAds().IsReady();
    }
    if (&command == &AdsCommands::IsBannerReady) {
        return _system.bannerAds().IsReady();
    }
    if (&command == &AdsCommands::IsInterstitialReady) {
        return _system.interstitialAds().IsReady();
    }
    if (&command == &AdsCommands::IsRewardedReady) {
        return _system.rewardedAds().IsReady();
    }
    if (&command == &AdsCommands::InfoAsParameters) {
        return Info();
    }
    if (&command == &AdsCommands::ShowBanner) {
        if (Payload<bool>(command, parameters)) {
            _system.bannerAds().Show();
        } else {
            _system.bannerAds().Hide();
        }
        return {};
    }
    if (&command == &AdsCommands::GetAdsDisabledReason) {
        return _system.GetAdsDisabledReason();
    }
    if (&command == &AdsCommands::EnableAudioAds) {
        const auto& payload = Payload<EnableAudioAdsParameters>(command, parameters);
        if (payload.resetLimit) {
            _system.audioAds().ResetLimit();
        }
        _system.audioAds().Show(payload.placement, payload.onClose);
        return {};
    }
    if (&command == &AdsCommands::DisableAudioAds) {
        _system.audioAds().Close();
        return {};
    }
    if (&command == &AdsCommands::GetAudioAdsStatus) {
        return _system.audioAds().IsPlaying();
    }
    if (&command == &AdsCommands::IsAudioAdsLevelLimitReached) {
        return _system.audioAds().IsLevelLimitReached();
    }
    if (&command == &AdsCommands::GetANRDeviceGroupActions) {
        return _system.GetANRDeviceGroupActions();
    }
    throw CommandNotSupported(command);
}

std::string AdsSubsystem::ShowInterstitial(const Command& command, const std::any& parameters, bool forceAd) {
    const auto& payload = Payload<AttemptShowInterstitialParameters>(command, parameters);
    std::string result;
    _system.interstitialAds().AttemptShow(payload.placement, payload.onClose, result,
                                          payload.sendCanvasEvents, payload.waitDuration,
                                          payload.onAdWillBeShown, forceAd);
    return result;
}

std::vector<std::pair<std::string, std::string>> AdsSubsystem::Info() const {
    const auto flag = [](bool value) { return platform::FormatBoolean(value); };
    return {{"initialized", flag(_system.Initialized())},
            {"disabled_reason", _system.GetAdsDisabledReason()},
            {"interstitial_ready", flag(_system.interstitialAds().IsReady())},
            {"rewarded_ready", flag(_system.rewardedAds().IsReady())},
            {"banner_showing", flag(_system.bannerAds().IsShowing())},
            {"audio_playing", flag(_system.audioAds().IsPlaying())}};
}
