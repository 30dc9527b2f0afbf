#pragma once

#include "shell/SafeAreaSystem.hpp"

class KT_BannerAdsHandler;

namespace app {

// The ads service's banner as the safe area sees it.
class SafeAreaBanner : public ISafeAreaBanner {
public:
    explicit SafeAreaBanner(KT_BannerAdsHandler& banner) : _banner(banner) {}

    bool IsShowing() const override;
    float GetBannerHeight(float screenHeight) const override;
    engine::Event<bool>& OnBannerVisibilityChanged() override;

private:
    KT_BannerAdsHandler& _banner;
};

} // namespace app
