/*
 * Decides when interstitials, banners and audio ads appear during play. Changes of game time, game
 * state, screen and no-ads state arrive as callbacks, and each one checks its rules afresh before
 * it asks the ads system for anything. Timed interstitials run from
 * `CheckInterstitialShowCondition` through the ad-break callbacks to `FinishAdBreak`, which makes
 * the game ready again. `_interstitialAppeared` tells the closing callbacks whether an ad was
 * really shown, and `_currentAdIndex` selects the trigger row for the next break.
 */
#include "ads/AdsDisplayHandler.hpp"

#include "ads/AdsRuntime.hpp"
#include "ads/AdsSubsystem.hpp"
#include "ads/AdsSystem.hpp"
#include "ads/ShowBannerCondition.hpp"
#include "analytics/AnalyticsBridge.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/conditions/Condition.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/services/DynamicFeature.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "progression/StatsController.hpp"
#include "shell/QueueablePopupsController.hpp"
#include "shell/ui/UIStateBase.hpp"
#include "shell/ui/UISystem.hpp"

#include <algorithm>
#include <utility>

namespace Kestrion::Tallyworks::Ads {
namespace {

using Kestrion::Packages::Subsystem::Facade;
using Kestrion::Packages::Subsystem::Ads::AdsCommands;
using Kestrion::Packages::Subsystem::Ads::AdsEvents;
using Kestrion::Packages::Subsystem::Ads::EnableAudioAdsParameters;

constexpr const char* kTag = "AdsDisplayHandler";
// Where the audio-ad badge sits while the game runs one.
constexpr AudioAdOffset kAudioAdOffset{30, 0};

// A null state is in no list, so callers may pass the current screen without checking it.
bool Contains(const std::vector<UIStateBase*>& states, const UIStateBase* state) {
    return state != nullptr && std::ranges::find(states, state) != states.end();
}

// A condition that was not supplied counts as not holding.
bool Holds(Condition* condition) {
    return condition != nullptr && condition->IsValid();
}

} // namespace

AdsDisplayHandler::AdsDisplayHandler(References references) : _r(std::move(references)) {}

void AdsDisplayHandler::OnEnable() {
    _currentAdIndex = 1;
    // A continued game starts no new game, and its ad breaks still need their row.
    AssignTriggerSettings();
    // One handler serves both variables, so a change of either the game clock or the game state
    // runs the whole check again.
    const auto check = engine::Bind<&AdsDisplayHandler::CheckInterstitialShowCondition>(this);
    for (IntVariable* variable : {_r.gameplayTimePassed, _r.gameState}) {
        if (variable != nullptr) {
            variable->Subscribe(check);
        }
    }
    if (_r.uiSystem != nullptr) {
        _r.uiSystem->onStateChanged().Add(engine::Bind<&AdsDisplayHandler::OnUIStateChanged>(this));
    }
    if (_r.showBannerCondition != nullptr) {
        _r.showBannerCondition->Subscribe(engine::Bind<&AdsDisplayHandler::RequestBannerVisibility>(this));
    }
    if (_r.isP2E != nullptr) {
        _r.isP2E->Subscribe(engine::Bind<&AdsDisplayHandler::OnPlayToEarnStatusChanged>(this));
    }
    if (_r.adsTemporarilyDisabled != nullptr) {
        _r.adsTemporarilyDisabled->Subscribe(engine::Bind<&AdsDisplayHandler::HandleAdsDisabled>(this));
    }
    if (_r.boughtNoAds != nullptr) {
        _r.boughtNoAds->Subscribe(engine::Bind<&AdsDisplayHandler::OnBoughtNoAdsChanged>(this));
    }
}

// Takes back each subscription `OnEnable` makes, with the same bound methods, and also the ones
// made later on demand: the wait for a banner load and the watch on the highest block. The pending
// banner show is cancelled too, so it cannot run after the handler is off.
void AdsDisplayHandler::OnDisable() {
    const auto check = engine::Bind<&AdsDisplayHandler::CheckInterstitialShowCondition>(this);
    for (IntVariable* variable : {_r.gameplayTimePassed, _r.gameState}) {
        if (variable != nullptr) {
            variable->Unsubscribe(check);
        }
    }
    if (_r.uiSystem != nullptr) {
        _r.uiSystem->onStateChanged().Remove(engine::Bind<&AdsDisplayHandler::OnUIStateChanged>(this));
    }
    if (_r.showBannerCondition != nullptr) {
        _r.showBannerCondition->Unsubscribe(engine::Bind<&AdsDisplayHandler::RequestBannerVisibility>(this));
    }
    if (_r.isP2E != nullptr) {
        _r.isP2E->Unsubscribe(engine::Bind<&AdsDisplayHandler::OnPlayToEarnStatusChanged>(this));
    }
    if (_r.adsTemporarilyDisabled != nullptr) {
        _r.adsTemporarilyDisabled->Unsubscribe(engine::Bind<&AdsDisplayHandler::HandleAdsDisabled>(this));
    }
    if (_r.boughtNoAds != nullptr) {
        _r.boughtNoAds->Unsubscribe(engine::Bind<&AdsDisplayHandler::OnBoughtNoAdsChanged>(this));
    }
    if (Facade* bus = Facade::Instance(); bus != nullptr && _bannerLoadSubscribed) {
        bus->RemoveSubscribers(AdsEvents::BannerLoad, this);
    }
    _bannerLoadSubscribed = false;
    _showBannerRoutine.Cancel();
    WatchMaxValue(false);
}

bool AdsDisplayHandler::AdsDisabled() const {
    return Holds(_r.conditionNoAds) || Holds(_r.temporarilyNoAds);
}

// The result may be null, and it can change during a run when the play-to-earn flag changes, so
// callers ask again each time instead of keeping the pointer.
InterstitialAdsSettings_Configurable* AdsDisplayHandler::ActiveSettings() const {
    const bool p2e = _r.isP2E != nullptr && _r.isP2E->Value();
    return p2e ? _r.interstitialAdsSettingsP2E : _r.interstitialAdsSettings;
}

int AdsDisplayHandler::GameplaySeconds() const {
    return _r.gameplayTimePassed != nullptr ? _r.gameplayTimePassed->Value() : 0;
}

void AdsDisplayHandler::SetGameState(int state) const {
    if (_r.gameState != nullptr) {
        _r.gameState->SetValue(state);
    }
}

void AdsDisplayHandler::AssignTriggerSettings() {
    // The old row is dropped first, so an unusable configuration leaves no settings and no reward
    // behind instead of those of the previous break.
    _currentTriggerSettings.reset();
    _rewardAmount = 0;
    InterstitialAdsSettings_Configurable* settings = ActiveSettings();
    if (settings == nullptr || settings->UsableValue().Triggers.empty()) {
        AdsLogger::Error("[AdsDisplayHandler] Double check the display interstitial ad configuration",
                         {kTag});
        return;
    }
    const std::vector<InterstitialTriggerSettings>& triggers = settings->UsableValue().Triggers;
    // The first row stands in when no row's `DisplayCount` has been reached yet.
    InterstitialTriggerSettings chosen = triggers.front();
    // The search runs from the back and takes the first row already reached, which relies on rows
    // listed by rising `DisplayCount`. With counts 1, 3 and 6 and an index of 4, row 6 is passed
    // over and row 3 is chosen.
    for (auto it = triggers.rbegin(); it != triggers.rend(); ++it) {
        if (it->DisplayCount <= _currentAdIndex) {
            chosen = *it;
            break;
        }
    }
    _currentTriggerSettings = chosen;
    _rewardAmount = chosen.RewardAmount;
}

// The answer is remembered once it is yes, and later calls return before any other check, the
// no-ads one included. `OnNewGameStarted` and `HandleAdsDisabled` clear it so that the conditions
// are looked at again.
bool AdsDisplayHandler::GlobalConditionMet() {
    if (_globalConditionMet) {
        return true;
    }
    if (AdsDisabled()) {
        return false;
    }
    InterstitialAdsSettings_Configurable* settings = ActiveSettings();
    if (settings == nullptr) {
        AdsLogger::Error("Invalid interstitial ad settings!", {kTag});
        return false;
    }
    if (_r.currentGameMaxValueInGrid == nullptr) {
        AdsLogger::Error("[AdsDisplayHandler] Unassigned variables", {kTag});
        return false;
    }
    _globalConditionMet =
        _r.currentGameMaxValueInGrid->Value().Value() >= settings->UsableValue().CurrentGameMinBlockUnlocked;
    return _globalConditionMet;
}

void AdsDisplayHandler::CheckInterstitialShowCondition() {
    // While the level-up feature is on, interstitials come from `LevelUpTryShowInterstitial` and
    // the timed ones stay off; the two paths test the same switch in opposite ways.
    if (_r.levelUpDynamicFeature != nullptr && _r.levelUpDynamicFeature->IsEnabled()) {
        return;
    }
    if (!GlobalConditionMet()) {
        return;
    }
    if (_r.gameplayTimePassed == nullptr || !_currentTriggerSettings || _r.gameState == nullptr) {
        AdsLogger::Error("[AdsDisplayHandler] Unassigned variables", {kTag});
        return;
    }
    // An ad break must not cut into a queued popup, a state other than ready or a merge chain
    // still running. Nothing is lost by returning: the clock is left alone, so a later change
    // tries again.
    if (UI::QueueablePopupsController::ScreensInQueue() != 0 ||
        _r.gameState->Value() != _r.readyForInputState ||
        (_r.mergeChainLength != nullptr && _r.mergeChainLength->Value() != 0)) {
        return;
    }
    // At least a second: a refused ad break puts the state back to ready, which checks
    // again at once, and a zero wait would ask again inside that check without end.
    if (GameplaySeconds() - _interstitialLastTimePassed >= std::max(1, _currentTriggerSettings->TimePassed)) {
        TryShowGameplayInterruptingInterstitial();
    }
}

void AdsDisplayHandler::TryShowGameplayInterruptingInterstitial() {
    // The clock restarts before the attempt is made, so a refused ad also waits the full time
    // before it is tried again.
    _interstitialLastTimePassed = GameplaySeconds();
    if (_r.adsSystem == nullptr) {
        return;
    }
    std::string result;
    // Two callbacks carry the break on: one as the ad is about to appear, one when it has closed
    // or was refused. The second tells those cases apart by the flag that the first one sets.
    _r.adsSystem->interstitialAds().AttemptShow(
        _r.interstitialAdSource, [this] { OnAdBreakClosed(); }, result, true, kAdBreakWait,
        [this] { OnAdBreakWillAppear(); }, false);
}

void AdsDisplayHandler::OnAdBreakWillAppear() {
    SetGameState(_r.showingAdBreakState);
    // The clock is set again here, so the wait for the next break counts from the ad's appearance
    // and not from the request.
    _interstitialLastTimePassed = GameplaySeconds();
    if (_r.interstitialRewardAmount != nullptr) {
        // The amount is published before the ad-break screen is activated, so the screen can read
        // the right value as it opens.
        _r.interstitialRewardAmount->SetValue(_rewardAmount);
    }
    if (_r.interstitialAdBreakState != nullptr) {
        _r.interstitialAdBreakState->Activate();
    }
    _interstitialAppeared = true;
    if (_r.analyticsBridge != nullptr) {
        _r.analyticsBridge->LogInterstitialAnalyticsData();
    }
}

void AdsDisplayHandler::OnAdBreakClosed() {
    // The ad never appeared. The screens and the game state are restored, but there is no award,
    // and the index stays put so that the same row serves the next attempt.
    if (!_interstitialAppeared) {
        if (_r.uiSystem != nullptr) {
            _r.uiSystem->OnBack();
            _r.uiSystem->ClearAllPopups();
        }
        SetGameState(_r.readyForInputState);
        return;
    }
    _interstitialAppeared = false;
    if (_r.onAdBreakDiamondsAwarded != nullptr) {
        // The award goes out while the ad-break screen is still up, since `FinishAdBreak` closes
        // it only after a delay. It must also come before `AssignTriggerSettings`, which replaces
        // `_rewardAmount` with that of the next row.
        _r.onAdBreakDiamondsAwarded->Invoke(
            _r.interstitialRewardAmount != nullptr ? _r.interstitialRewardAmount->Value() : _rewardAmount);
    }
    // Unscaled time lets the delay run out even while the game's time scale is zero.
    Invoke([this] { FinishAdBreak(); }, kAdBreakFinishDelay, engine::TimeMode::Unscaled);
    if (_r.statsController != nullptr) {
        _r.statsController->ResetAdData();
    }
    // The index goes up before the row is chosen. With rows at counts 1 and 3, closing the second
    // break makes the index 3 and moves on to the second row.
    ++_currentAdIndex;
    AssignTriggerSettings();
}

void AdsDisplayHandler::FinishAdBreak() {
    if (_r.interstitialsShown != nullptr) {
        _r.interstitialsShown->SetValue(_r.interstitialsShown->Value() + 1);
    }
    if (_r.uiSystem != nullptr) {
        _r.uiSystem->OnBack();
        _r.uiSystem->ClearAllPopups();
    }
    // The popups are cleared before this, so one raised by the event is not swept away with them.
    // The ready state is set last because that change runs the interstitial check at once.
    ChecksAdsAreBackStatus();
    SetGameState(_r.readyForInputState);
}

void AdsDisplayHandler::LevelUpTryShowInterstitial() {
    if (_r.levelUpDynamicFeature == nullptr || !_r.levelUpDynamicFeature->IsEnabled() ||
        _r.adsSystem == nullptr) {
        return;
    }
    // A frame first, so that the popup that asks is on screen before the ad is.
    Invoke(
        [this] {
            // This path has its own closing step: it leaves the game state, the trigger row and
            // `_interstitialAppeared` alone, and gives no reward.
            const auto closed = [this] {
                if (_r.onInterstitialClosed != nullptr) {
                    _r.onInterstitialClosed->Invoke();
                }
                ChecksAdsAreBackStatus();
            };
            std::string result;
            _r.adsSystem->interstitialAds().AttemptShow(_r.interstitialAdSource, closed, result, true,
                                                        kLevelUpWait, {}, false);
            if (_r.analyticsBridge != nullptr) {
                _r.analyticsBridge->LogInterstitialAnalyticsData();
            }
        },
        0.0, engine::TimeMode::Unscaled);
}

void AdsDisplayHandler::TryShowTriggeredInterstitial(const std::string& placement, float waitDuration) {
    if (AdsDisabled() || _r.adsSystem == nullptr) {
        return;
    }
    // A triggered ad restarts the same clock the timed ones use, so a timed break does not follow
    // right on its heels.
    _interstitialLastTimePassed = GameplaySeconds();
    std::string result;
    _r.adsSystem->interstitialAds().AttemptShow(
        placement,
        [this] {
            // Only an ad that was really shown leads to the ads-are-back check. The flag is
            // cleared either way, because `OnAdBreakClosed` shares it and would otherwise take a
            // later refused break for a shown one.
            if (_interstitialAppeared) {
                ChecksAdsAreBackStatus();
            }
            _interstitialAppeared = false;
        },
        result, true, waitDuration, [this] { _interstitialAppeared = true; }, false);
}

void AdsDisplayHandler::ChecksAdsAreBackStatus() {
    // Ads are back only once they are: an interstitial refused during a timed no-ads
    // period must not announce them while the period still runs.
    if (_r.hasNoAdsActive == nullptr || !_r.hasNoAdsActive->Value() || AdsDisabled()) {
        return;
    }
    // The shown flag is read here but not set, so it is up to whoever handles the event to stop
    // the popup from being asked for again. A missing flag counts as not shown.
    if (_r.adsAreBackShown != nullptr && _r.adsAreBackShown->Value()) {
        return;
    }
    if (_r.triggerAdsAreBackPopup != nullptr) {
        _r.triggerAdsAreBackPopup->Invoke();
    }
}

// Undoes what the last game built up: the remembered global condition, the time of the last ad and
// the trigger row. The index must be back at 1 before the row is chosen, or the new game would
// start with a later row.
void AdsDisplayHandler::OnNewGameStarted() {
    _globalConditionMet = false;
    _interstitialLastTimePassed = 0;
    _currentAdIndex = 1;
    AssignTriggerSettings();
    if (_r.statsController != nullptr) {
        _r.statsController->ResetAdData();
    }
}

void AdsDisplayHandler::OnBoughtNoAdsChanged() {
    // The event also fires when the flag is cleared, and that change must not hide anything.
    if (_r.boughtNoAds != nullptr && _r.boughtNoAds->Value()) {
        HandleAdsDisabled();
    }
}

void AdsDisplayHandler::HandleAdsDisabled() {
    // A banner show may still be waiting out its delay, so it is cancelled before the visible
    // banner is hidden.
    _showBannerRoutine.Cancel();
    if (_r.adsSystem != nullptr && _r.adsSystem->bannerAds().IsShowing()) {
        _r.adsSystem->bannerAds().Hide();
    }
    // Without this, `GlobalConditionMet` would keep giving its remembered yes and never reach its
    // no-ads check.
    _globalConditionMet = false;
    AdsRuntime::Send(AdsCommands::DisableAudioAds, {});
}

float AdsDisplayHandler::GetBannerSize(float height) const {
    return _r.adsSystem != nullptr ? _r.adsSystem->bannerAds().GetBannerHeight(height) : 0.0f;
}

void AdsDisplayHandler::OnUIStateChanged(UIStateBase* state, bool /*isPopup*/) {
    // This stands before the no-ads return, so the level-up path is entered whether or not ads are
    // disabled; the audio and banner steps below are not.
    if (state != nullptr && state == _r.levelUpPopupState) {
        LevelUpTryShowInterstitial();
    }
    if (AdsDisabled()) {
        return;
    }
    OnUIStateChangedAudioAds(state);
    OnUIStateChangedBanner(state);
}

void AdsDisplayHandler::OnUIStateChangedBanner(UIStateBase* state) {
    if (_r.adsSystem == nullptr) {
        return;
    }
    KT_BannerAdsHandler& banner = _r.adsSystem->bannerAds();
    // A screen in neither list takes the banner down and drops a show still waiting. A null state
    // is in neither list and does the same.
    if (!Contains(_r.ignoreStates, state) && !Contains(_r.bannerActiveStates, state)) {
        _showBannerRoutine.Cancel();
        banner.Hide();
        return;
    }
    // The pending check keeps quick screen changes from starting a second delay or pushing the
    // first one back. `ShowBannerIfAllowed` tests the screen again when the delay ends, as the
    // player may have moved on by then.
    if (banner.initialized() && !banner.IsShowing() && !_showBannerRoutine.IsPending()) {
        _showBannerRoutine =
            Invoke([this] { ShowBannerIfAllowed(); }, kBannerShowDelay, engine::TimeMode::Unscaled);
    }
}

void AdsDisplayHandler::RequestBannerVisibility() {
    if (_r.adsSystem == nullptr) {
        return;
    }
    // With a banner at hand the decision is made now; otherwise it is put off until one has
    // loaded. The flag below allows one waiting subscription at a time, however often the
    // condition changes.
    if (_r.adsSystem->bannerAds().HasAdLoaded()) {
        ShowBannerIfAllowed();
        return;
    }
    Facade* bus = Facade::Instance();
    if (bus == nullptr || _bannerLoadSubscribed) {
        return;
    }
    // The flag is raised before the call, so that if the callback ran during it, its clearing of
    // the flag would not be overwritten.
    _bannerLoadSubscribed = true;
    bus->AddSubscriber(AdsEvents::BannerLoad, engine::Bind<&AdsDisplayHandler::OnBannerLoaded>(this), this,
                       true, true);
}

void AdsDisplayHandler::OnBannerLoaded() {
    // Cleared first, so that a later request with no banner loaded can wait again.
    _bannerLoadSubscribed = false;
    ShowBannerIfAllowed();
}

// The first game's threshold and the screens hold for every show, not only for the one
// that waited for a load: otherwise the board's reset would put a banner over the first
// game at once, and over the main menu.
void AdsDisplayHandler::ShowBannerIfAllowed() {
    if (_r.adsSystem == nullptr) {
        return;
    }
    KT_BannerAdsHandler& banner = _r.adsSystem->bannerAds();
    // With no UI system the current screen is null and matches no list, so the banner is hidden. A
    // missing banner condition works the other way and counts as met.
    const UIStateBase* current = _r.uiSystem != nullptr ? _r.uiSystem->CurrentState() : nullptr;
    const bool conditionHolds = _r.showBannerCondition == nullptr || _r.showBannerCondition->IsValid();
    const bool onItsScreen = Contains(_r.bannerActiveStates, current) || Contains(_r.ignoreStates, current);
    if (conditionHolds && !AdsDisabled() && onItsScreen) {
        banner.Show();
    } else {
        banner.Hide();
    }
}

void AdsDisplayHandler::OnUIStateChangedAudioAds(UIStateBase* state) {
    // The enabling list is tested first and returns on each path, so a state found in both lists
    // is treated as an enabling one.
    if (Contains(_r.enableAudioAdsStates, state)) {
        const int highest =
            _r.currentGameMaxValueInGrid != nullptr ? _r.currentGameMaxValueInGrid->Value().Value() : 0;
        const int required = _r.requiredBlockValueToEnableAudioAds != nullptr
                                 ? _r.requiredBlockValueToEnableAudioAds->Value()
                                 : 0;
        const int celebration = _r.minBlockToShowBlockUnlockedAnimation != nullptr
                                    ? _r.minBlockToShowBlockUnlockedAnimation->Value()
                                    : 0;
        // Below the required block there are two cases. With highest 64, required 128 and
        // celebration 256, the game watches for 128 to be reached. With celebration at 128 as
        // well, it does not watch, and the question is put again when an enabling screen next
        // opens.
        if (highest < required && required >= celebration) {
            return;
        }
        if (highest < required) {
            if (!_subscribedToMaxValue) {
                WatchMaxValue(true);
                _subscribedToMaxValue = true;
            }
            return;
        }
        // Reached when the highest block is already enough, and also when both values are missing,
        // since 0 is not below 0.
        EnableAudioAds();
        return;
    }
    if (Contains(_r.disableAudioAdsStates, state)) {
        DisableAudioAds();
    }
}

// Runs on each change of the highest block while it is watched, and does nothing until the
// required value is reached.
void AdsDisplayHandler::HandleMaxValueForAudioAds() {
    if (_r.currentGameMaxValueInGrid != nullptr && _r.requiredBlockValueToEnableAudioAds != nullptr &&
        _r.currentGameMaxValueInGrid->Value().Value() >= _r.requiredBlockValueToEnableAudioAds->Value()) {
        EnableAudioAds();
    }
}

void AdsDisplayHandler::EnableAudioAds() {
    // `_audioAdsStatus` makes repeated calls harmless: enabling screens may follow one another,
    // but the command goes out once until `DisableAudioAds` clears the flag.
    if (_audioAdsStatus) {
        return;
    }
    _audioAdsStatus = true;
    if (_r.adsSystem != nullptr) {
        // The badge's position is set before the enable command, so it is in place when the ad
        // starts.
        _r.adsSystem->audioAds().SetAdPositioning(AudioAdLocation::TopLeft, kAudioAdOffset);
    }
    AdsRuntime::Send(AdsCommands::EnableAudioAds, EnableAudioAdsParameters{"gameplay", {}, true});
    // The watch has done its work. This can run inside the watched variable's own notification,
    // when `HandleMaxValueForAudioAds` is the caller.
    WatchMaxValue(false);
}

void AdsDisplayHandler::DisableAudioAds() {
    if (!_audioAdsStatus) {
        return;
    }
    _audioAdsStatus = false;
    AdsRuntime::Send(AdsCommands::DisableAudioAds, {});
    if (_subscribedToMaxValue) {
        WatchMaxValue(false);
        _subscribedToMaxValue = false;
    }
}

void AdsDisplayHandler::WatchMaxValue(bool watch) {
    // Asking for the state already in force does nothing, so the handler is subscribed at most
    // once and callers may switch the watch off without knowing whether it was on.
    if (_r.currentGameMaxValueInGrid == nullptr || watch == _watchingMaxValue) {
        return;
    }
    _watchingMaxValue = watch;
    const auto handle = engine::Bind<&AdsDisplayHandler::HandleMaxValueForAudioAds>(this);
    if (watch) {
        _r.currentGameMaxValueInGrid->Subscribe(handle);
    } else {
        _r.currentGameMaxValueInGrid->Unsubscribe(handle);
    }
}

} // namespace Kestrion::Tallyworks::Ads
