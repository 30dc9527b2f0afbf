/*
 * Connects the ad-break popup to the reward event for as long as the popup is open. An award that
 * arrives in that time is remembered and, if it is above 0 and the parts are there, passed on as a
 * request to fly the currency in from the amount's text.
 */
#include "ads/AdBreakController.hpp"

#include "engine/ui/RectTransform.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/resources/CollectItemResourceEvent.hpp"
#include "progression/AnimatedResourcesCollectorController.hpp"

namespace Kestrion::Tallyworks::Ads {

AdBreakController::AdBreakController(UIBehaviourSettings settings, Parts parts)
    : UIBehaviour(std::move(settings)), _parts(parts) {}

void AdBreakController::OnOpened() {
    UIBehaviour::OnOpened();
    // The flag keeps a second opening without a closing from subscribing twice, which would credit
    // one award twice.
    if (_parts.onDiamondsRewarded != nullptr && !_listening) {
        _listening = true;
        _parts.onDiamondsRewarded->Subscribe(engine::Bind<&AdBreakController::OnDiamondsRewarded>(this));
    }
}

void AdBreakController::OnClosed() {
    UIBehaviour::OnClosed();
    if (_parts.onDiamondsRewarded != nullptr && _listening) {
        _listening = false;
        _parts.onDiamondsRewarded->Unsubscribe(engine::Bind<&AdBreakController::OnDiamondsRewarded>(this));
    }
}

void AdBreakController::OnDiamondsRewarded(int amount) {
    // The amount is kept before the checks, so `RewardedAmount` also reports an award that paid
    // nothing.
    _rewardedAmount = amount;
    if (amount <= 0 || _parts.currency == nullptr || _parts.collectItemResource == nullptr) {
        return;
    }
    const engine::Vector3 from =
        _parts.diamondsText != nullptr ? engine::Vector3{_parts.diamondsText->Position()} : engine::Vector3{};
    AnimatedResourcesCollectorController::RequestCollect(*_parts.collectItemResource, *_parts.currency,
                                                         {from, amount, kSource}, [](bool, float) {});
}

} // namespace Kestrion::Tallyworks::Ads
