#pragma once

#include <functional>
#include <string_view>

class BoolVariable;

namespace Kestrion::Tallyworks::UI {

// The rewarded videos as a screen offering one sees them: whether one is ready, and the
// request to show one for a placement with its three outcomes. Empty parts mean no ads.
struct RewardedAds {
    std::function<bool()> isReady{};
    std::function<void(std::string_view placement, std::function<void()> onRewarded,
                       std::function<void()> onNotRewarded, std::function<void()> onNotLoaded)>
        attemptShow{};
};

// Ready to show, or faked ready by the developer switch (which may be absent).
bool RewardedAdReady(const RewardedAds& ads, const BoolVariable* fakeRewardedAds);

} // namespace Kestrion::Tallyworks::UI
