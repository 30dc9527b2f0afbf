#include "app/SafeAreaBanner.hpp"

#include "ads/KT_BannerAdsHandler.hpp"

namespace app {

bool SafeAreaBanner::IsShowing() const {
    return _banner.IsShowing();
}

float SafeAreaBanner::GetBannerHeight(float screenHeight) const {
    return _banner.GetBannerHeight(screenHeight);
}

engine::Event<bool>& SafeAreaBanner::OnBannerVisibilityChanged() {
    return _banner.OnBannerVisibilityChanged();
}

} // namespace app
