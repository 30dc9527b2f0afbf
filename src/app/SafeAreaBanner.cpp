/*
 * Passes the safe area's questions and subscriptions on to the banner handler, looking the weak
 * reference up afresh in each call because the handler may be gone by then.
 */
#include "app/SafeAreaBanner.hpp"

#include "ads/KT_BannerAdsHandler.hpp"

namespace app {

SafeAreaBanner::SafeAreaBanner(KT_BannerAdsHandler& banner) : _banner(&banner) {}

bool SafeAreaBanner::IsShowing() const {
    const KT_BannerAdsHandler* banner = _banner.Get();
    return banner != nullptr && banner->IsShowing();
}

float SafeAreaBanner::GetBannerHeight(float screenHeight) const {
    const KT_BannerAdsHandler* banner = _banner.Get();
    return banner != nullptr ? banner->GetBannerHeight(screenHeight) : 0.0f;
}

void SafeAreaBanner::FollowVisibility(const engine::Callback<void(bool)>& callback) {
    // Once the handler is gone, nothing is registered and the callback is dropped without an
    // error.
    if (KT_BannerAdsHandler* banner = _banner.Get()) {
        banner->OnBannerVisibilityChanged().Add(callback);
    }
}

void SafeAreaBanner::UnfollowVisibility(const engine::Callback<void(bool)>& callback) {
    if (KT_BannerAdsHandler* banner = _banner.Get()) {
        banner->OnBannerVisibilityChanged().Remove(callback);
    }
}

} // namespace app
