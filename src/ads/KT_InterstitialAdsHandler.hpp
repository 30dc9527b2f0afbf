#pragma once

#include "ads/KT_AdsHandler.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Interstitials: whether a requested one may show (partner status, no-ads, high-priority
// forcing, level, extra conditions, the gap since the last one) and the show itself.
// Every request ends in exactly one onClose: at once, inside AttemptShow, when it is
// refused or nothing is loaded; when the player closes the ad otherwise.
class KT_InterstitialAdsHandler : public KT_AdsHandler {
public:
    KT_InterstitialAdsHandler(AdsSystem& system, std::vector<AdUnitSettings> units)
        : KT_AdsHandler(system, platform::AdFormat::Interstitial, std::move(units)) {}

    // `result` tells why, for diagnostics only. With sendCanvasEvents, onAdWillBeShown
    // runs at once when the ad will show, and the ad follows waitDuration seconds later.
    void AttemptShow(const std::string& placement, std::function<void()> onClose, std::string& result,
                     bool sendCanvasEvents = true, float waitDuration = 0.0f,
                     std::function<void()> onAdWillBeShown = {}, bool forceAd = false);

private:
    // The refusal text of the extra-condition and gap rules; none when they pass.
    std::optional<std::string> RuleRefusal() const;
    bool ForcesHighPriority(const AdUnit& unit) const;
    void Show(AdUnit& unit, const std::string& placement, std::function<void()> onClose,
              bool sendCanvasEvents, float waitDuration, const std::function<void()>& onAdWillBeShown);

    engine::DelayedCall _pendingShow;
};
