/*
 * Shows or hides its own scene object from the pack's days and the purchase flag. The flag is
 * followed while active, but the days are read only when Refresh runs.
 */
#include "ads/ui/UI_TemporarilyNoAdsHandler.hpp"

#include "engine/SceneObject.hpp"
#include "framework/variables/TypedVariables.hpp"

UI_TemporarilyNoAdsHandler::UI_TemporarilyNoAdsHandler(BoolVariable& boughtNoAds,
                                                       std::function<std::optional<int>()> packDaysNoAds)
    : _boughtNoAds(boughtNoAds), _packDaysNoAds(std::move(packDaysNoAds)) {}

void UI_TemporarilyNoAdsHandler::Activated() {
    UIBehaviour_Component::Activated();
    _boughtNoAds.Subscribe(engine::Bind<&UI_TemporarilyNoAdsHandler::Refresh>(this));
    Refresh();
}

void UI_TemporarilyNoAdsHandler::Deactivated() {
    UIBehaviour_Component::Deactivated();
    _boughtNoAds.Unsubscribe(engine::Bind<&UI_TemporarilyNoAdsHandler::Refresh>(this));
}

void UI_TemporarilyNoAdsHandler::Refresh() {
    const std::optional<int> days = _packDaysNoAds ? _packDaysNoAds() : std::nullopt;
    // No callback, no value and 0 days all count as no bonus and hide the line.
    Owner().SetActive(days.value_or(0) != 0 && !_boughtNoAds.Value());
}
