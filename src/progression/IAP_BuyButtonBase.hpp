#pragma once

#include "framework/resources/InventorySystem_Pack.hpp"
#include "shell/ui/UIBehaviour_Component.hpp"

#include <functional>
#include <map>
#include <string>
#include <vector>

class BoolVariable;
class DisplayedBalances;
class IntVariable;
class ProcessesVariable;
class ShowIngameLoadingEvent;
class SimpleEvent;
class StringEvent;
class UI_IAPPack;
class Vector3ActionActionFloatEvent;

namespace engine::ui {
class RectTransform;
}

// The buy button of a pack view. A press covers the screen with the loading overlay,
// blocks all input ("shop_purchase") and starts the purchase of the view's pack. A failure
// takes both away again. The pack's own success (another product's is ignored) takes the
// overlay away and plays the rewards in: the pack is already paid by then (the hard
// currency pays every bought pack the moment the store reports it, whether or not a
// screen is open), so the animation only shows the counters counting up to the balance;
// input comes back when it ends. Should the button go away meanwhile (it is destroyed or
// its screen closes), it gives back input and the overlay at once and shows the whole
// balance.
class IAP_BuyButtonBase : public UIBehaviour_Component {
public:
    static constexpr const char* kProcessName = "shop_purchase";

    struct Wiring {
        // Raised by the store purchase service with the bought product code.
        StringEvent* purchaseSucceeded = nullptr;
        SimpleEvent* onPurchaseFailed = nullptr;
        ShowIngameLoadingEvent* onShowIngameLoading = nullptr;
        SimpleEvent* onHideIngameLoading = nullptr;
        ProcessesVariable* globalInputBlocked = nullptr;
        BoolVariable* boughtNoAds = nullptr;
        // Where each currency's fly-in starts; the button itself for one not listed.
        std::map<const Resource*, engine::ui::RectTransform*> startPositions;
        // What the counters show while the rewards fly in.
        DisplayedBalances* displayedBalances = nullptr;
        // The coin shower of the screen, for `showerCurrency`, with its coin count.
        Vector3ActionActionFloatEvent* coinShower = nullptr;
        IntVariable* coinsToAward = nullptr;
        const Resource* showerCurrency = nullptr;
    };

    explicit IAP_BuyButtonBase(Wiring wiring);
    ~IAP_BuyButtonBase() override;

    // The button's click.
    void Buy();
    bool PurchasePending() const { return _pending; }
    bool Animating() const { return _animating; }

protected:
    void Start() override;
    // Its screen closing, or the button going away.
    void Deactivated() override;
    void OnDisable() override;
    unsigned Updates() const override { return kNoUpdates; }

    virtual void PurchaseSucceeded();
    virtual void OnPlayAnimation(std::vector<ResourceReward> rewards);
    virtual void OnAnimationCompleted();

    UI_IAPPack* Pack() const { return _iapPack; }

private:
    void PurchaseFailed();
    void OnPurchaseSucceeded(std::string code);
    void Subscribe();
    void Unsubscribe();
    void HideLoading() const;
    void PlayReward(std::size_t index, unsigned animation);
    void GiveUp();
    // Lets every reward still held back show.
    void ShowWholeBalances();

    Wiring _wiring;
    UI_IAPPack* _iapPack = nullptr;
    bool _subscribed = false;
    bool _pending = false;
    bool _animating = false;
    // Tells an animation's late callbacks from those of the one playing now.
    unsigned _animation = 0;
    std::vector<ResourceReward> _rewards;
    std::vector<int> _shownOf;
};

// The buy button of a plain pack: its rewards fly in on success.
class IAP_BuyButtonPack : public IAP_BuyButtonBase {
public:
    using IAP_BuyButtonBase::IAP_BuyButtonBase;

protected:
    void PurchaseSucceeded() override;
};
