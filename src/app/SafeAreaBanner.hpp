#pragma once

#include "engine/WeakRef.hpp"
#include "shell/SafeAreaSystem.hpp"

class KT_BannerAdsHandler;

namespace app {

// The ads service's banner as the safe area sees it. The ads service may go first at the
// end of a run: a banner that is gone shows nothing and tells nothing.
class SafeAreaBanner : public ISafeAreaBanner {
public:
    explicit SafeAreaBanner(KT_BannerAdsHandler& banner);

    bool IsShowing() const override;
    float GetBannerHeight(float screenHeight) const override;
    void FollowVisibility(const engine::Callback<void(bool)>& callback) override;
    void UnfollowVisibility(const engine::Callback<void(bool)>& callback) override;

private:
    engine::WeakRef<KT_BannerAdsHandler> _banner;
};

} // namespace app
