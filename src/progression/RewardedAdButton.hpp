#pragma once

#include "engine/Callback.hpp"
#include "engine/Scheduler.hpp"
#include "engine/tween/Tween.hpp"
#include "progression/ClaimRewardButton.hpp"
#include "progression/RewardedAds.hpp"

#include <vector>

class BoolEvent;
class BoolVariable;
class IntVariable;
class UIStateBase;
class UISystem;

namespace engine {
class SceneObject;
}

namespace Kestrion::Tallyworks::UI {

struct RewardedAdButtonReferences {
    RewardedAds ads;
    // The reward's multiplier; without one the reward exists only through the ad, and a
    // failed ad pays nothing.
    IntVariable* multiplier = nullptr;
    // Presses are ignored while it is true.
    BoolVariable* tutorialInProgress = nullptr;
    // True while this button's ad is on screen.
    BoolVariable* displayingAdVariable = nullptr;
    std::vector<engine::SceneObject*> adAvailabilityDependentObjects;
    // Stays pressable with no ad ready.
    bool enableClaimIfAdIsNotAvailable = false;
    UISystem* uiSystem = nullptr;
    // Entering this state checks the availability again.
    UIStateBase* stateToReactTo = nullptr;
    // The developer switch: ads count as ready and a press rewards 0.5 s later, no ad shown.
    BoolVariable* fakeRewardedAds = nullptr;
    // The app going to the background (true) and coming back (false).
    BoolEvent* pauseEvent = nullptr;
};

// A claim button that shows a rewarded video first and pays the base reward times the
// multiplier when the ad rewards. It follows the ad's availability (pressable, faded in
// or out) while its screen shows. A multiplied reward pays at least the base amount when
// the ad fails; a reward that exists only through the ad is skipped.
class RewardedAdButton : public ClaimRewardButton {
public:
    static constexpr float kFadeSeconds = 0.25f;
    static constexpr double kResumeRefreshDelay = 0.5;
    static constexpr double kFakeAdDelay = 0.5;

    RewardedAdButton(SceneReferences claim, RewardedAdButtonReferences ad);

    void Activated() override;
    void Deactivated() override;
    void OnButtonPressed() override;
    // Presses after `delay` seconds (at once for 0 or less).
    void DoActionWithDelay(float delay);
    void UpdateAdAvailableDependentObjects(bool status);
    bool IsRewardedAdReady() const;

    // The outcomes of the ad.
    void OnRewarded();
    void OnNotRewarded();
    void OnNotLoaded();

    // The ad closed without reward while another one is ready: the button takes presses again.
    engine::Event<>& OnAdNotRewardedEvent() { return _notRewarded; }

private:
    int BaseReward() const;
    void Refresh();
    void OnStateChanged(UIStateBase* state, bool isPopup);
    void OnPauseChanged(bool paused);
    int Multiplier() const;
    void SetDisplayingAd(bool displaying) const;
    bool TutorialRuns() const;

    RewardedAdButtonReferences _ad;
    engine::tween::Tween _sequence;
    engine::DelayedCall _pendingRefresh;
    engine::DelayedCall _pendingPress;
    engine::Event<> _notRewarded;
};

} // namespace Kestrion::Tallyworks::UI
