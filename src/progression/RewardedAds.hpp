#pragma once

#include <functional>
#include <string_view>

namespace Kestrion::Tallyworks::UI {

// The rewarded videos as a screen offering one sees them: whether one is ready, and the
// request to show one for a placement with its three outcomes. Empty parts mean no ads.
struct RewardedAds {
    std::function<bool()> isReady{};
    std::function<void(std::string_view placement, std::function<void()> onRewarded,
                       std::function<void()> onNotRewarded, std::function<void()> onNotLoaded)>
        attemptShow{};
};

} // namespace Kestrion::Tallyworks::UI
