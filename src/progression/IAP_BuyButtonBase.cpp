/*
 * Takes one press of a buy button from the click to the end of its reward animation. Buy
 * subscribes to the purchase events and sets the pending flag, which a failure, the pack's own
 * success or GiveUp clears. A success goes on to OnPlayAnimation, which holds every reward back
 * from the displayed balances and lets PlayReward release them one after another. The animation
 * number ties the shower's callbacks to the run that started them. The input block added in Buy
 * spans both phases, so each way out has to take it back.
 */
#include "progression/IAP_BuyButtonBase.hpp"

#include "engine/SceneObject.hpp"
#include "engine/WeakRef.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/resources/AnimatedAward.hpp"
#include "framework/resources/Resource.hpp"
#include "framework/variables/ProcessesVariable.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "progression/DisplayedBalances.hpp"
#include "progression/IAPSystem_Pack.hpp"
#include "progression/UI_IAPPack.hpp"
#include "shell/uitools/ShowIngameLoadingEvent.hpp"

#include <utility>

IAP_BuyButtonBase::IAP_BuyButtonBase(Wiring wiring) : _wiring(std::move(wiring)) {}

IAP_BuyButtonBase::~IAP_BuyButtonBase() {
    // Without this the purchase events could call into a destroyed button.
    Unsubscribe();
}

void IAP_BuyButtonBase::Start() {
    _iapPack = Owner().GetComponentInParent<UI_IAPPack>();
}

void IAP_BuyButtonBase::Buy() {
    if (_pending || _animating || _iapPack == nullptr) {
        return;
    }
    if (_wiring.onShowIngameLoading != nullptr) {
        _wiring.onShowIngameLoading->Invoke({}, {});
    }
    // Subscription and pending flag come before TryPurchase, because both handlers ignore an event
    // while nothing is pending, and an answer raised inside that call would be lost.
    Subscribe();
    _pending = true;
    if (_wiring.globalInputBlocked != nullptr) {
        _wiring.globalInputBlocked->AddProcess(kProcessName, 1);
    }
    // False means no purchase was started, so no event will follow and the failure path is run by
    // hand.
    if (!_iapPack->Pack().TryPurchase()) {
        PurchaseFailed();
    }
}

void IAP_BuyButtonBase::PurchaseFailed() {
    // The failure event carries no product code, so the pending flag alone decides whether it
    // concerns this button.
    if (!_pending) {
        return;
    }
    _pending = false;
    HideLoading();
    if (_wiring.globalInputBlocked != nullptr) {
        _wiring.globalInputBlocked->RemoveProcess(kProcessName, 1);
    }
    Unsubscribe();
}

void IAP_BuyButtonBase::OnPurchaseSucceeded(std::string code) {
    // Another product's success leaves the button pending and subscribed, so its own answer can
    // still arrive.
    if (!_pending || _iapPack == nullptr || code != _iapPack->Pack().Code()) {
        return;
    }
    PurchaseSucceeded();
}

void IAP_BuyButtonBase::PurchaseSucceeded() {
    // The input block stays on here; OnAnimationCompleted lifts it after the rewards have played.
    _pending = false;
    Unsubscribe();
    HideLoading();
}

void IAP_BuyButtonBase::OnPlayAnimation(std::vector<ResourceReward> rewards) {
    if (_iapPack != nullptr && _iapPack->Pack().NoAds() && _wiring.boughtNoAds != nullptr) {
        // Set as the animation starts, so closing the screen halfway does not lose it.
        _wiring.boughtNoAds->SetValue(true);
    }
    _animating = true;
    // A new number for this run makes callbacks left from an earlier one fail their check.
    const unsigned animation = ++_animation;
    _rewards = std::move(rewards);
    // How much of each reward has been released so far, index for index with the rewards.
    _shownOf.assign(_rewards.size(), 0);
    // Every reward is paid already; none shows before its turn.
    if (_wiring.displayedBalances != nullptr) {
        for (const ResourceReward& reward : _rewards) {
            if (reward.resource != nullptr) {
                _wiring.displayedBalances->HoldBack(*reward.resource, reward.amount);
            }
        }
    }
    PlayReward(0, animation);
}

void IAP_BuyButtonBase::OnAnimationCompleted() {
    if (_wiring.globalInputBlocked != nullptr) {
        _wiring.globalInputBlocked->RemoveProcess(kProcessName, 1);
    }
}

// Plays one reward and then calls itself for the next, directly or from the shower's completion
// callback. The end of the list ends the animation, so an empty list completes at once.
void IAP_BuyButtonBase::PlayReward(std::size_t index, unsigned animation) {
    if (animation != _animation || !_animating) {
        return;
    }
    if (index >= _rewards.size()) {
        // Cleared before the completion call, so a GiveUp set off by a subclass closing its screen
        // there does not remove the input block a second time.
        _animating = false;
        OnAnimationCompleted();
        return;
    }
    const ResourceReward reward = _rewards[index];
    // Shows what the reward has counted up to, `reached` of its amount.
    auto showUpTo = [this, index, reward](int reached) {
        // Only the growth since the last call is released: for a reward of 500, reaching 200
        // releases 200 and reaching 500 releases the other 300. A lower or repeated value releases
        // nothing.
        if (_wiring.displayedBalances != nullptr && reward.resource != nullptr && reached > _shownOf[index]) {
            _wiring.displayedBalances->Release(*reward.resource, reached - _shownOf[index]);
            _shownOf[index] = reached;
        }
    };
    // A shower without listeners would never call back, and the chain would stop with input still
    // blocked; such a reward shows in full at once.
    const bool showered = _wiring.coinShower != nullptr && _wiring.coinShower->ListenerCount() > 0 &&
                          reward.resource != nullptr && reward.resource == _wiring.showerCurrency &&
                          reward.amount > 0;
    if (!showered) {
        showUpTo(reward.amount);
        PlayReward(index + 1, animation);
        return;
    }
    if (_wiring.coinsToAward != nullptr) {
        _wiring.coinsToAward->SetValue(reward.amount);
    }
    const auto found = _wiring.startPositions.find(reward.resource);
    const engine::ui::RectTransform* from =
        found != _wiring.startPositions.end() ? found->second : engine::ui::RectTransform::Of(Owner());
    const engine::Vector2 at = from != nullptr ? from->Position() : engine::Vector2{};
    // The shower may outlive the button or this run. showUpTo uses the plain this pointer, so the
    // callbacks may run it only after the weak reference and the animation number have both been
    // checked.
    engine::WeakRef<IAP_BuyButtonBase> self(this);
    _wiring.coinShower->Invoke(
        engine::Vector3{at.x, at.y, 0},
        [self, showUpTo, index, animation, amount = reward.amount] {
            if (IAP_BuyButtonBase* button = self.Get();
                button != nullptr && animation == button->_animation) {
                // Releases whatever the progress calls left over, so the counter is whole before
                // the next reward starts.
                showUpTo(amount);
                button->PlayReward(index + 1, animation);
            }
        },
        [self, showUpTo, animation, amount = reward.amount](float progress) {
            if (IAP_BuyButtonBase* button = self.Get();
                button != nullptr && animation == button->_animation) {
                showUpTo(AnimatedAward::AnimatedBalance(0, amount, progress));
            }
        });
}

// Releases the remainder of each reward: one of 500 with 200 shown gives 300, and one whose turn
// had not come gives its full amount.
void IAP_BuyButtonBase::ShowWholeBalances() {
    for (std::size_t index = 0; index < _rewards.size(); ++index) {
        const ResourceReward& reward = _rewards[index];
        if (_wiring.displayedBalances != nullptr && reward.resource != nullptr &&
            reward.amount > _shownOf[index]) {
            _wiring.displayedBalances->Release(*reward.resource, reward.amount - _shownOf[index]);
            _shownOf[index] = reward.amount;
        }
    }
}

void IAP_BuyButtonBase::Deactivated() {
    UIBehaviour_Component::Deactivated();
    GiveUp();
}

void IAP_BuyButtonBase::OnDisable() {
    GiveUp();
}

// Both Deactivated and OnDisable can lead here for one closing; the flags cleared on the first run
// make the second do nothing.
void IAP_BuyButtonBase::GiveUp() {
    // Nothing of this screen waits on the purchase any more; a success that comes later is
    // still paid, as the hard currency pays it.
    if (_pending) {
        _pending = false;
        Unsubscribe();
        HideLoading();
        if (_wiring.globalInputBlocked != nullptr) {
            _wiring.globalInputBlocked->RemoveProcess(kProcessName, 1);
        }
    }
    if (_animating) {
        // Callbacks still to come from the shower now carry an old number and are dropped.
        // OnAnimationCompleted is not called, so a subclass's closing steps do not run.
        ++_animation;
        _animating = false;
        ShowWholeBalances();
        if (_wiring.globalInputBlocked != nullptr) {
            _wiring.globalInputBlocked->RemoveProcess(kProcessName, 1);
        }
    }
}

void IAP_BuyButtonBase::Subscribe() {
    // Keeps a handler from being added twice and then running twice for one event.
    if (_subscribed) {
        return;
    }
    if (_wiring.onPurchaseFailed != nullptr) {
        _wiring.onPurchaseFailed->Subscribe(engine::Bind<&IAP_BuyButtonBase::PurchaseFailed>(this));
    }
    if (_wiring.purchaseSucceeded != nullptr) {
        _wiring.purchaseSucceeded->Subscribe(engine::Bind<&IAP_BuyButtonBase::OnPurchaseSucceeded>(this));
    }
    _subscribed = true;
}

void IAP_BuyButtonBase::Unsubscribe() {
    if (!_subscribed) {
        return;
    }
    if (_wiring.onPurchaseFailed != nullptr) {
        _wiring.onPurchaseFailed->Unsubscribe(engine::Bind<&IAP_BuyButtonBase::PurchaseFailed>(this));
    }
    if (_wiring.purchaseSucceeded != nullptr) {
        _wiring.purchaseSucceeded->Unsubscribe(engine::Bind<&IAP_BuyButtonBase::OnPurchaseSucceeded>(this));
    }
    _subscribed = false;
}

void IAP_BuyButtonBase::HideLoading() const {
    if (_wiring.onHideIngameLoading != nullptr) {
        _wiring.onHideIngameLoading->Invoke();
    }
}

void IAP_BuyButtonPack::PurchaseSucceeded() {
    // The base step ends the pending phase before the animation phase begins, so the two flags are
    // not set together.
    IAP_BuyButtonBase::PurchaseSucceeded();
    if (UI_IAPPack* view = Pack()) {
        std::vector<ResourceReward> rewards;
        // The animation works on its own copy, so a change to the pack's rewards meanwhile does
        // not reach it.
        for (const ResourceReward& reward : view->Pack().Rewards()) {
            rewards.push_back({reward.resource, reward.amount});
        }
        OnPlayAnimation(std::move(rewards));
    }
}
