#pragma once

#include "shell/ui/UIBehaviour.hpp"

class CollectItemResourceEvent;
class IntEvent;
class ItemResource;
namespace engine::ui {
class RectTransform;
}

namespace Kestrion::Tallyworks::Ads {

// The ad-break popup: it announces the ad and what watching it pays, and once the ad has
// closed it flies the diamonds in from its amount, through the one crediting path of the
// fly-in (which pays at once when no screen serves it), with the source "interstitial".
class AdBreakController final : public UIBehaviour {
public:
    static constexpr const char* kSource = "interstitial";

    struct Parts {
        // Where the diamonds fly from.
        engine::ui::RectTransform* diamondsText = nullptr;
        ItemResource* currency = nullptr;
        CollectItemResourceEvent* collectItemResource = nullptr;
        // The ad rules' award, raised with the amount when the ad closes.
        IntEvent* onDiamondsRewarded = nullptr;
    };

    AdBreakController(UIBehaviourSettings settings, Parts parts);

    void OnOpened() override;
    void OnClosed() override;

    int RewardedAmount() const { return _rewardedAmount; }

private:
    void OnDiamondsRewarded(int amount);

    Parts _parts;
    int _rewardedAmount = 0;
    bool _listening = false;
};

} // namespace Kestrion::Tallyworks::Ads
