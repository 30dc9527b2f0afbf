#pragma once

#include "ads/InterstitialTriggerSettings.hpp"
#include "engine/Component.hpp"
#include "engine/Scheduler.hpp"

#include <optional>
#include <string>
#include <vector>

class AdsSystem;
class BoolVariable;
class Condition;
class DynamicFeature;
class IntEvent;
class IntVariable;
class Obscured_IntVariable;
class SimpleEvent;
class UIStateBase;
class UISystem;

namespace Kestrion::Tallyworks::Analytics {
class AnalyticsBridge;
}
namespace Kestrion::Tallyworks::Conditions {
class ShowBannerCondition;
}
namespace Kestrion::Tallyworks::Utils {
class StatsController;
}

namespace Kestrion::Tallyworks::Ads {

// When the game asks for ads: the gameplay ad break (after enough gameplay seconds in a
// game whose highest block has reached the threshold, paid in diamonds), the level-up
// interstitial (while the level-up popup is up; a remote switch picks it or the ad
// breaks), screen-triggered interstitials, the banner by UI state, and audio ads from a
// highest block on. It lives for the run; every reference but the ads system may be
// absent, and what needs a missing one logs and does nothing.
class AdsDisplayHandler : public engine::Component {
public:
    // The seconds between the ad's end and the ad-break popup's closing, for the payment.
    static constexpr double kAdBreakFinishDelay = 0.35;
    static constexpr double kBannerShowDelay = 0.5;
    static constexpr float kAdBreakWait = 1.0f;
    static constexpr float kLevelUpWait = 0.5f;
    static constexpr float kTriggeredWait = 0.1f;

    struct References {
        AdsSystem* adsSystem = nullptr;
        UISystem* uiSystem = nullptr;
        Utils::StatsController* statsController = nullptr;
        Analytics::AnalyticsBridge* analyticsBridge = nullptr;
        // No-ads: bought, or a timed period running.
        Condition* conditionNoAds = nullptr;
        Condition* temporarilyNoAds = nullptr;
        BoolVariable* boughtNoAds = nullptr;
        BoolVariable* hasNoAdsActive = nullptr;
        BoolVariable* adsAreBackShown = nullptr;
        SimpleEvent* adsTemporarilyDisabled = nullptr;
        SimpleEvent* triggerAdsAreBackPopup = nullptr;
        // The placement the ads service is told for both.
        std::string interstitialAdSource{};
        InterstitialAdsSettings_Configurable* interstitialAdsSettings = nullptr;
        InterstitialAdsSettings_Configurable* interstitialAdsSettingsP2E = nullptr;
        BoolVariable* isP2E = nullptr;
        DynamicFeature* levelUpDynamicFeature = nullptr;
        Obscured_IntVariable* currentGameMaxValueInGrid = nullptr;
        IntVariable* gameplayTimePassed = nullptr;
        IntVariable* gameState = nullptr;
        IntVariable* mergeChainLength = nullptr;
        IntVariable* interstitialRewardAmount = nullptr;
        IntVariable* interstitialsShown = nullptr;
        UIStateBase* interstitialAdBreakState = nullptr;
        SimpleEvent* onInterstitialClosed = nullptr;
        // The level-up popup: its opening asks for the level-up interstitial.
        UIStateBase* levelUpPopupState = nullptr;
        IntEvent* onAdBreakDiamondsAwarded = nullptr;
        // The game states the ad break moves between (the board's ReadyForInput and
        // ShowingAdBreakPopup).
        int readyForInputState = 1;
        int showingAdBreakState = 8;
        // Banner.
        std::vector<UIStateBase*> bannerActiveStates{};
        std::vector<UIStateBase*> ignoreStates{};
        Conditions::ShowBannerCondition* showBannerCondition = nullptr;
        // Audio ads.
        std::vector<UIStateBase*> enableAudioAdsStates{};
        std::vector<UIStateBase*> disableAudioAdsStates{};
        IntVariable* requiredBlockValueToEnableAudioAds = nullptr;
        IntVariable* minBlockToShowBlockUnlockedAnimation = nullptr;
    };

    explicit AdsDisplayHandler(References references);

    // Re-evaluates whether the banner shows.
    virtual void RequestBannerVisibility();
    // The banner's height for a screen this high, in the same units.
    float GetBannerSize(float height) const;

    void OnNewGameStarted();
    void LevelUpTryShowInterstitial();
    void TryShowTriggeredInterstitial(const std::string& placement, float waitDuration);
    void AssignTriggerSettings();
    bool GlobalConditionMet();
    void CheckInterstitialShowCondition();
    void HandleAdsDisabled();
    void ChecksAdsAreBackStatus();

    bool AdsDisabled() const;
    const std::optional<InterstitialTriggerSettings>& CurrentTriggerSettings() const {
        return _currentTriggerSettings;
    }
    int CurrentAdIndex() const { return _currentAdIndex; }
    bool AudioAdsStatus() const { return _audioAdsStatus; }
    bool BannerShowPending() const { return _showBannerRoutine.IsPending(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    InterstitialAdsSettings_Configurable* ActiveSettings() const;
    int GameplaySeconds() const;
    void SetGameState(int state) const;
    void TryShowGameplayInterruptingInterstitial();
    void OnAdBreakWillAppear();
    void OnAdBreakClosed();
    void FinishAdBreak();
    void OnPlayToEarnStatusChanged() { AssignTriggerSettings(); }
    void OnUIStateChanged(UIStateBase* state, bool isPopup);
    void OnUIStateChangedBanner(UIStateBase* state);
    void OnUIStateChangedAudioAds(UIStateBase* state);
    void OnBannerLoaded();
    void ShowBannerIfAllowed();
    void HandleMaxValueForAudioAds();
    void EnableAudioAds();
    void DisableAudioAds();
    void WatchMaxValue(bool watch);
    void OnBoughtNoAdsChanged();

    References _r;
    int _interstitialLastTimePassed = 0;
    int _currentAdIndex = 1;
    std::optional<InterstitialTriggerSettings> _currentTriggerSettings;
    int _rewardAmount = 0;
    bool _interstitialAppeared = false;
    bool _globalConditionMet = false;
    engine::DelayedCall _showBannerRoutine;
    bool _bannerLoadSubscribed = false;
    bool _audioAdsStatus = false;
    bool _subscribedToMaxValue = false;
    bool _watchingMaxValue = false;
};

} // namespace Kestrion::Tallyworks::Ads
