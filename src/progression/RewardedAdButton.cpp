/*
 * Gates a reward behind a rewarded video and settles every outcome of that video. While activated,
 * several sources (a loaded ad, a UI state, the developer switch, a return from the background)
 * all lead to Refresh, which recomputes the button from current readiness. A press goes through
 * OnButtonPressed to the ad request, and the request comes back through one of three handlers.
 * Those handlers lower the displaying flag and then pay, skip or unlock.
 */
#include "progression/RewardedAdButton.hpp"

#include "engine/SceneObject.hpp"
#include "engine/WeakRef.hpp"
#include "engine/tween/UiTweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/ui/UISystem.hpp"

namespace Kestrion::Tallyworks::UI {

using Kestrion::Packages::Subsystem::Facade;
using Kestrion::Packages::Subsystem::Ads::AdsEvents;

RewardedAdButton::RewardedAdButton(SceneReferences claim, RewardedAdButtonReferences ad)
    : ClaimRewardButton(std::move(claim)), _ad(std::move(ad)) {}

bool RewardedAdButton::IsRewardedAdReady() const {
    return RewardedAdReady(_ad.ads, _ad.fakeRewardedAds);
}

void RewardedAdButton::Activated() {
    ClaimRewardButton::Activated();
    // A plain subscription, not a single-use one replaying the last load: that one would be
    // used up at once whenever an ad had loaded earlier, and an ad loading while the screen
    // shows would then never bring the button back.
    if (Facade* bus = Facade::Instance()) {
        bus->AddSubscriber(AdsEvents::RewardedLoad, engine::Bind<&RewardedAdButton::Refresh>(this), this);
    }
    if (_ad.uiSystem != nullptr) {
        _ad.uiSystem->onStateChanged().Add(engine::Bind<&RewardedAdButton::OnStateChanged>(this));
    }
    if (_ad.fakeRewardedAds != nullptr) {
        _ad.fakeRewardedAds->Subscribe(engine::Bind<&RewardedAdButton::Refresh>(this));
    }
    if (_ad.pauseEvent != nullptr) {
        _ad.pauseEvent->Subscribe(engine::Bind<&RewardedAdButton::OnPauseChanged>(this));
    }
    // Subscribing reports only later changes, so the present availability is read once here.
    Refresh();
}

void RewardedAdButton::Deactivated() {
    if (Facade* bus = Facade::Instance()) {
        bus->RemoveSubscribers(AdsEvents::RewardedLoad, this);
    }
    if (_ad.uiSystem != nullptr) {
        _ad.uiSystem->onStateChanged().Remove(engine::Bind<&RewardedAdButton::OnStateChanged>(this));
    }
    if (_ad.fakeRewardedAds != nullptr) {
        _ad.fakeRewardedAds->Unsubscribe(engine::Bind<&RewardedAdButton::Refresh>(this));
    }
    if (_ad.pauseEvent != nullptr) {
        _ad.pauseEvent->Unsubscribe(engine::Bind<&RewardedAdButton::OnPauseChanged>(this));
    }
    // A refresh delayed by a resume would otherwise still fire after the subscriptions are gone.
    _pendingRefresh.Cancel();
    ClaimRewardButton::Deactivated();
}

void RewardedAdButton::OnStateChanged(UIStateBase* state, bool /*isPopup*/) {
    if (state != nullptr && state == _ad.stateToReactTo) {
        Refresh();
    }
}

void RewardedAdButton::OnPauseChanged(bool paused) {
    if (!paused) {
        // Replacing the earlier call means that several quick returns to the app lead to one
        // refresh, 0.5 s after the last.
        _pendingRefresh.Cancel();
        _pendingRefresh = Invoke([this] { Refresh(); }, kResumeRefreshDelay);
    }
}

void RewardedAdButton::Refresh() {
    const bool ready = IsRewardedAdReady();
    // The flag affects pressing only; the fade below follows readiness alone.
    SetInteractable(_ad.enableClaimIfAdIsNotAvailable || ready);
    if (engine::ui::CanvasGroup* group = References().canvasGroup) {
        _sequence.Kill();
        _sequence = engine::tween::DOFade(*group, ready ? 1.0f : 0.0f, kFadeSeconds);
    }
}

void RewardedAdButton::UpdateAdAvailableDependentObjects(bool status) {
    for (engine::SceneObject* object : _ad.adAvailabilityDependentObjects) {
        if (object != nullptr) {
            object->SetActive(status);
        }
    }
}

bool RewardedAdButton::TutorialRuns() const {
    return _ad.tutorialInProgress != nullptr && _ad.tutorialInProgress->Value();
}

void RewardedAdButton::OnButtonPressed() {
    // The tutorial is tested first, so a press ignored for it never reaches TakePress.
    if (TutorialRuns() || !TakePress()) {
        return;
    }
    if (_ad.fakeRewardedAds != nullptr && _ad.fakeRewardedAds->Value()) {
        _pendingPress = Invoke([this] { OnRewarded(); }, kFakeAdDelay);
        return;
    }
    // With no way to request an ad, the press ends as a failed load does: base reward or skip.
    if (!_ad.ads.attemptShow) {
        OnNotLoaded();
        return;
    }
    // Raised before the request because an outcome may arrive inside the call and lower it;
    // raising it afterwards would leave it true with no ad on screen.
    SetDisplayingAd(true);
    // The outcome may come before the request returns, or after this button has gone.
    const engine::WeakRef<RewardedAdButton> self(this);
    // Joins a member function to the weak reference, which is resolved only when the outcome
    // arrives; if the button is gone by then, the call does nothing.
    const auto outcome = [self](void (RewardedAdButton::*handler)()) {
        return [self, handler] {
            if (RewardedAdButton* button = self.Get()) {
                (button->*handler)();
            }
        };
    };
    _ad.ads.attemptShow(References().adSource, outcome(&RewardedAdButton::OnRewarded),
                        outcome(&RewardedAdButton::OnNotRewarded), outcome(&RewardedAdButton::OnNotLoaded));
}

void RewardedAdButton::DoActionWithDelay(float delay) {
    if (TutorialRuns()) {
        return;
    }
    // Blocks the player's own press during the wait. The tutorial is tested again when the delayed
    // press runs.
    SetInteractable(false);
    if (delay <= 0) {
        OnButtonPressed();
        return;
    }
    _pendingPress = Invoke([this] { OnButtonPressed(); }, delay);
}

int RewardedAdButton::Multiplier() const {
    return _ad.multiplier != nullptr ? _ad.multiplier->Value() : 1;
}

void RewardedAdButton::SetDisplayingAd(bool displaying) const {
    if (_ad.displayingAdVariable != nullptr) {
        _ad.displayingAdVariable->SetValue(displaying);
    }
}

int RewardedAdButton::BaseReward() const {
    return References().baseReward != nullptr ? References().baseReward->Value() : 0;
}

void RewardedAdButton::OnRewarded() {
    Refresh();
    // Has to follow Refresh, which would make the button pressable again if another ad is already
    // loaded.
    SetInteractable(false);
    SetDisplayingAd(false);
    // A base of 10 under a multiplier of 3 pays 30. A missing multiplier counts as 1, a missing
    // base as 0.
    AnimateReward(Multiplier() * BaseReward());
}

void RewardedAdButton::OnNotRewarded() {
    SetDisplayingAd(false);
    // Another ad being ready gives the player a second try, so nothing is paid yet. Otherwise the
    // flow must move on: without a multiplier it continues unpaid, with one it pays the plain
    // base.
    if (IsRewardedAdReady()) {
        Unlock();
        _notRewarded.Invoke();
    } else if (_ad.multiplier == nullptr) {
        InvokeContinue();
    } else {
        AnimateReward(BaseReward());
    }
}

// Unlike OnNotRewarded, this offers no retry, even if an ad has become ready meanwhile.
void RewardedAdButton::OnNotLoaded() {
    SetDisplayingAd(false);
    if (_ad.multiplier != nullptr) {
        AnimateReward(BaseReward());
    } else {
        InvokeContinue();
    }
}

} // namespace Kestrion::Tallyworks::UI
