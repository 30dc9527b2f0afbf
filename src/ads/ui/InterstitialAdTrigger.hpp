#pragma once

#include "shell/ui/UIBehaviour_Component.hpp"

#include <string>
#include <utility>

class StringArrayVariable;

namespace Kestrion::Tallyworks::Ads {

class AdsDisplayHandler;

enum class InterstitialAdTriggerType { None = 0, OnOpen = 1, OnOpenWithDelay = 2, OnClose = 3 };

// Asks for an interstitial when its screen opens (at once or after its delay) or closes,
// for its placement, unless a placement list is given and leaves that placement out. The
// display handler's rules decide whether one shows.
class InterstitialAdTrigger : public UIBehaviour_Component {
public:
    // What the handler waits, at most, for an ad to be ready.
    static constexpr float kWaitDuration = 0.1f;

    struct Settings {
        AdsDisplayHandler* adsDisplayHandler = nullptr;
        // The placements that may ask; absent, every one may.
        const StringArrayVariable* adPlacementIdVariable = nullptr;
        std::string adId;
        InterstitialAdTriggerType triggerType = InterstitialAdTriggerType::None;
        float delay = 0;
    };

    explicit InterstitialAdTrigger(Settings settings) : _settings(std::move(settings)) {}

    void Activated() override;
    void Deactivated() override;

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    bool PlacementAllowed() const;
    void Ask(float waitDuration) const;

    Settings _settings;
};

} // namespace Kestrion::Tallyworks::Ads
