#pragma once

#include "shell/ui/UIBehaviour.hpp"

#include <functional>
#include <string>
#include <vector>

class BoolVariable;
class StringEvent;
class Vector3ActionActionFloatEvent;

namespace engine::ui {
class Scrollbar;
}

namespace Kestrion::Tallyworks::UI {

class StorePackView;

struct StoreScreenSettings {
    // Whether a rewarded ad can be shown now; none: never.
    std::function<bool()> isRewardedAdReady;
    // The code of a pack just bought.
    StringEvent* purchaseSucceededEvent = nullptr;
    engine::SceneObject* adsRow = nullptr;
    engine::SceneObject* noAdsRow = nullptr;
    engine::ui::Scrollbar* scrollbar = nullptr;
    std::vector<StorePackView*> packs;
    // The remove-ads offer is switched on.
    BoolVariable* showNoAdsIapVariable = nullptr;
    BoolVariable* noAdsBought = nullptr;
    // The currency fly-in, started at a bought pack.
    Vector3ActionActionFloatEvent* onPlayDiamondsAnimation = nullptr;
    std::function<void()> onOpenedEvent;
    std::function<void()> onClosedEvent;
};

// The store: the packs, a free-diamonds row while a rewarded ad is ready, and the
// remove-ads offer while ads can still be bought away. A bought pack's diamonds fly from
// the pack to the counter.
class StoreScreen : public UIBehaviour {
public:
    StoreScreen(UIBehaviourSettings settings, StoreScreenSettings store);

    void OnOpened() override;
    void OnClosed() override;
    void OnPurchaseSucceeded(std::string code);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ScrollToTop();

    StoreScreenSettings _store;
};

} // namespace Kestrion::Tallyworks::UI
