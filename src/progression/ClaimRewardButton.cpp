/*
 * Turns one press into one payment. A press passes TakePress, which locks the button and tells the
 * Pressed listeners, and AnimateReward then pays the amount through the coin shower, stepping the
 * award as coins arrive and completing it at the end. If there is no shower event, or nobody
 * listens to it, the payment is made within the call. The lock holds until Activated or Unlock.
 */
#include "progression/ClaimRewardButton.hpp"

#include "engine/SceneObject.hpp"
#include "engine/WeakRef.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/resources/AnimatedAward.hpp"
#include "framework/resources/Resource_HardCurrency.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <memory>

namespace Kestrion::Tallyworks::UI {

void ClaimRewardButton::Activated() {
    UIBehaviour_Component::Activated();
    _locked = false;
    SetInteractable(true);
}

void ClaimRewardButton::Lock() {
    _locked = true;
    SetInteractable(false);
}

void ClaimRewardButton::Unlock() {
    _locked = false;
    SetInteractable(true);
}

// The lock is set before the listeners are told, so a press raised from inside a listener is
// already refused.
bool ClaimRewardButton::TakePress() {
    if (_locked) {
        return false;
    }
    Lock();
    _pressed.Invoke();
    return true;
}

void ClaimRewardButton::SetInteractable(bool interactable) const {
    if (_references.canvasGroup != nullptr) {
        _references.canvasGroup->SetInteractable(interactable);
    }
}

void ClaimRewardButton::OnButtonPressed() {
    // Checked before the press is taken, so a button without a reward is not locked by it.
    if (_references.baseReward == nullptr) {
        CoreLogger::Error("Reward variable is not assigned", {"ClaimRewardButton"});
        return;
    }
    if (!TakePress()) {
        return;
    }
    AnimateReward(_references.baseReward->Value());
}

void ClaimRewardButton::AnimateReward(int amount) {
    Resource_HardCurrency* currency = _references.currency;
    if (currency == nullptr) {
        CoreLogger::Error("The currency variable is not assigned!!!", {"ClaimRewardButton"});
        return;
    }
    // Raised before any of the payment paths below, so listeners hear of the claim whichever one
    // is taken.
    _rewarding.Invoke();
    Vector3ActionActionFloatEvent* shower = _references.onPlayDiamondsAnimation;
    if (shower == nullptr) {
        CoreLogger::Warn("OnPlayDiamondsAnimation event not assigned on gameobject: " + Owner().Name(),
                         {"ClaimRewardButton"});
        // Without a shower the balance is set in one step, with the share already at 1, and what
        // follows the claim runs without the delay.
        currency->SetValue(AnimatedAward::AnimatedBalance(currency->Balance(), amount, 1.0f));
        _continueEvent.Invoke();
        return;
    }
    // The amount is stored before the shower is raised, so its listeners can read it from the
    // variable.
    if (_references.animationDiamondsToAward != nullptr) {
        _references.animationDiamondsToAward->SetValue(amount);
    }
    if (_references.animateTopElementsDiamondsEvent != nullptr) {
        _references.animateTopElementsDiamondsEvent->Invoke(_references.shouldAnimateTopElementsDiamonds);
    }
    const engine::ui::RectTransform* from = _references.targetPosition != nullptr
                                                ? _references.targetPosition
                                                : Owner().GetComponent<engine::ui::RectTransform>();
    const engine::Vector2 start = from != nullptr ? from->Position() : engine::Vector2{};
    // Both callbacks share the award, which keeps it alive after this method returns for as long
    // as either of them is held.
    auto award = std::make_shared<AnimatedAward>(*currency, amount, _references.adSource);
    auto progress = [award](float share) { award->Step(share); };
    // The reward is the player's even when the button has gone before the coins arrived.
    auto finish = [self = engine::WeakRef<ClaimRewardButton>(this), award] {
        award->Complete();
        ClaimRewardButton* button = self.Get();
        if (button == nullptr) {
            return;
        }
        if (button->_references.onAnimationFinishEvent != nullptr) {
            button->_references.onAnimationFinishEvent->Invoke();
        }
        button->Invoke([button] { button->_continueEvent.Invoke(); }, kContinueDelay);
    };
    if (shower->ListenerCount() == 0) {
        // Nothing on screen shows the coins: the claim still completes.
        finish();
        return;
    }
    // The finish callback goes before the progress one.
    shower->Invoke({start.x, start.y, 0.0f}, finish, progress);
}

} // namespace Kestrion::Tallyworks::UI
