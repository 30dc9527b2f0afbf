/*
 * Looks up the ads system by its name and hands its rewarded videos over as two callbacks, one
 * asking whether a video is ready and one trying to show it.
 */
#include "app/RewardedAds.hpp"

#include "ads/AdsSystem.hpp"
#include "app/GameRoot.hpp"

#include <string>
#include <utility>

namespace app {

Kestrion::Tallyworks::UI::BuyPowerUpOrWatchAdButton::RewardedAds RewardedAdsOf(GameRoot& root) {
    auto* ads = dynamic_cast<AdsSystem*>(root.Registry().Find(AdsSystem::kSystemName));
    if (ads == nullptr) {
        return {};
    }
    // The lambdas keep the raw pointer, so the ads system has to outlive whatever holds them.
    return {.isReady = [ads] { return ads->rewardedAds().IsReady(); },
            .attemptShow =
                [ads](std::string_view placement, std::function<void()> onRewarded,
                      std::function<void()> onNotRewarded, std::function<void()> onNotLoaded) {
                    // Not read after the call; callers hear the outcome through the callbacks.
                    std::string result;
                    ads->rewardedAds().AttemptShow(std::string(placement), result, std::move(onRewarded),
                                                   std::move(onNotRewarded), std::move(onNotLoaded));
                }};
}

} // namespace app
