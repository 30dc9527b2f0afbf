#pragma once

#include "engine/Component.hpp"

namespace Kestrion::Tallyworks::Ads {

// When banner and audio ads may show.
// To be completed: this form never shows a banner; the banner and audio-ad rules join
// with the ads.
class AdsDisplayHandler : public engine::Component {
public:
    // Re-evaluates whether the banner shows.
    virtual void RequestBannerVisibility() {}

protected:
    unsigned Updates() const override { return kNoUpdates; }
};

} // namespace Kestrion::Tallyworks::Ads
