#pragma once

#include "ads/ActionsForDeviceGroup.hpp"
#include "ads/KT_AudioAdsHandler.hpp"
#include "ads/KT_BannerAdsHandler.hpp"
#include "ads/KT_InterstitialAdsHandler.hpp"
#include "ads/KT_RewardedAdsHandler.hpp"
#include "ads/KestrionGameConfig_Ads.hpp"
#include "ads/WaterfallTracker.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/services/ZentrixSystem.hpp"
#include "framework/systems/ISubsystemCreatorGeneric.hpp"
#include "framework/systems/KestrionSystem_ConfigurableFwd.hpp"
#include "platform/AdsService.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class DeviceInfo;
}

// The ads service: the game asks it for interstitials, rewarded videos, banners and audio
// ads, one handler per format, and it decides whether a requested ad shows. At start it
// may find ads switched off for this device (quality level, app-not-responding rules,
// the remote switch): it then reports ready with its handlers left uninitialised, so
// every request is refused with the reason. After a long enough pause it asks for an
// interstitial itself when the app comes back.
class AdsSystem : public KestrionSystem_ConfigurableGeneric, public ISubsystemCreatorGeneric {
public:
    static constexpr std::string_view kSystemName = "AdsSystem";
    static constexpr std::string_view kAppResumePlacement = "app_resume";

    struct Wiring {
        platform::IAdsService& service;
        KestrionGameConfig_Ads config;
        // Persisted: impressions of high-priority units forced so far.
        IntVariable* adHighCpmImpressionsShown = nullptr;
        // The progress level the high-priority forcing compares with.
        IntVariable* lastProgressLevel = nullptr;
        // The application pause signal.
        BoolEvent* pauseEvent = nullptr;
        const platform::DeviceInfo* device = nullptr;
        // The device's rendering quality level; none while unknown (ads then stay on).
        std::function<std::optional<int>()> qualityLevel;
        WaterfallTracker::Wiring waterfall;
    };

    explicit AdsSystem(Wiring wiring, std::string name = std::string(kSystemName));
    ~AdsSystem() override;

    std::string configName() const override { return "GameConfig_Ads"; }
    const void* configObject() override { return &_wiring.config; }
    const KestrionGameConfig_Ads& config() const { return _wiring.config; }

    void Initialize() override;
    void Reset() override;
    std::unique_ptr<Kestrion::Packages::Subsystem::Subsystem> CreateSubsystem() override;

    KT_BannerAdsHandler& bannerAds() { return _bannerAds; }
    KT_InterstitialAdsHandler& interstitialAds() { return _interstitialAds; }
    KT_RewardedAdsHandler& rewardedAds() { return _rewardedAds; }
    KT_AudioAdsHandler& audioAds() { return _audioAds; }
    const KT_InterstitialAdsHandler& interstitialAds() const { return _interstitialAds; }
    IntVariable* adHighCpmImpressionsShown() const { return _wiring.adHighCpmImpressionsShown; }
    IntVariable* lastProgressLevel() const { return _wiring.lastProgressLevel; }
    // Seconds since start-up when the app was last paused; negative before any pause.
    float pausedAt() const { return _pausedAt; }

    // The remote rules in force: the partner-service users' own when they have one.
    const AdSystemConfig& ActiveConfig() const;
    const AudioAdsData& AudioConfig() const;
    // "" unless ads were switched off at start.
    const std::string& GetAdsDisabledReason() const { return _disabledReason; }
    const DeviceGroupActions& GetANRDeviceGroupActions() const { return _deviceGroupActions; }
    bool HasDeviceGroupAction(ActionsForDeviceGroup action) const;
    int CurrentLevel() const;
    bool NoAdsConditionHolds() const;
    // Unknown when no partner service answers.
    UserStatus_Zentrix PartnerStatus() const;
    // The refusal of a restricted or banned partner-service user; none otherwise.
    std::optional<std::string> PartnerRefusal() const;
    // The refusal of a handler that is not initialised; `disabledBy` is the device-group
    // action that switches its format off.
    std::string NotInitializedRefusal(ActionsForDeviceGroup disabledBy) const;

    platform::IAdsService& Service() { return _wiring.service; }
    const platform::DeviceInfo* Device() const { return _wiring.device; }
    void TrackWaterfall(const platform::AdLoadResult& result);

private:
    std::string DisabledReasonAtStart() const;
    void OnServiceInitialized(bool succeeded);
    void OnPause(bool paused);
    void ListenToPause(bool listen);

    Wiring _wiring;
    WaterfallTracker _waterfall;
    KT_BannerAdsHandler _bannerAds;
    KT_InterstitialAdsHandler _interstitialAds;
    KT_RewardedAdsHandler _rewardedAds;
    KT_AudioAdsHandler _audioAds;
    DeviceGroupActions _deviceGroupActions;
    std::string _disabledReason;
    float _pausedAt = -1.0f;
    bool _listeningToPause = false;
    // Raised by each reset, so a late answer of an earlier start is dropped.
    std::uint64_t _generation = 0;
};
