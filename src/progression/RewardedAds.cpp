/*
 * Decides whether a rewarded video can be offered; the switch is asked first, and an unset isReady
 * counts as not ready.
 */
#include "progression/RewardedAds.hpp"

#include "framework/variables/TypedVariables.hpp"

namespace Kestrion::Tallyworks::UI {

bool RewardedAdReady(const RewardedAds& ads, const BoolVariable* fakeRewardedAds) {
    if (fakeRewardedAds != nullptr && fakeRewardedAds->Value()) {
        return true;
    }
    return ads.isReady && ads.isReady();
}

} // namespace Kestrion::Tallyworks::UI
