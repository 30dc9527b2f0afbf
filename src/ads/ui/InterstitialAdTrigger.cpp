/*
 * Maps a screen's opening and closing to a request for one interstitial. Both hooks run the base
 * class first, then check the placement and the trigger type, and Ask passes the request to the
 * display handler. Nothing is remembered between calls, so each opening or closing asks anew.
 */
#include "ads/ui/InterstitialAdTrigger.hpp"

#include "ads/AdsDisplayHandler.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <algorithm>

namespace Kestrion::Tallyworks::Ads {

void InterstitialAdTrigger::Activated() {
    UIBehaviour_Component::Activated();
    if (!PlacementAllowed()) {
        return;
    }
    if (_settings.triggerType == InterstitialAdTriggerType::OnOpen) {
        Ask(kWaitDuration);
    } else if (_settings.triggerType == InterstitialAdTriggerType::OnOpenWithDelay) {
        // The delay travels as the handler's wait duration; no timer runs here.
        Ask(_settings.delay);
    }
}

void InterstitialAdTrigger::Deactivated() {
    UIBehaviour_Component::Deactivated();
    if (_settings.triggerType == InterstitialAdTriggerType::OnClose && PlacementAllowed()) {
        Ask(kWaitDuration);
    }
}

// A missing list allows the placement, but a list that is present and empty blocks it.
bool InterstitialAdTrigger::PlacementAllowed() const {
    if (_settings.adPlacementIdVariable == nullptr) {
        return true;
    }
    const std::vector<std::string>& placements = _settings.adPlacementIdVariable->Value();
    return std::ranges::find(placements, _settings.adId) != placements.end();
}

void InterstitialAdTrigger::Ask(float waitDuration) const {
    if (_settings.adsDisplayHandler != nullptr) {
        _settings.adsDisplayHandler->TryShowTriggeredInterstitial(_settings.adId, waitDuration);
    }
}

} // namespace Kestrion::Tallyworks::Ads
