/*
 * Recomputes one container's visibility from three conditions. Only the purchase flag is listened
 * to, from OnEnable to OnDisable; a change in the other two is picked up at the next activation or
 * purchase change.
 */
#include "ads/ui/UI_RemoveAdsHandler.hpp"

#include "engine/SceneObject.hpp"
#include "framework/variables/TypedVariables.hpp"

UI_RemoveAdsHandler::UI_RemoveAdsHandler(Parts parts) : _parts(std::move(parts)) {}

void UI_RemoveAdsHandler::Activated() {
    UIBehaviour_Component::Activated();
    Refresh();
}

void UI_RemoveAdsHandler::OnEnable() {
    _parts.boughtNoAds.Subscribe(engine::Bind<&UI_RemoveAdsHandler::Refresh>(this));
}

void UI_RemoveAdsHandler::OnDisable() {
    _parts.boughtNoAds.Unsubscribe(engine::Bind<&UI_RemoveAdsHandler::Refresh>(this));
}

bool UI_RemoveAdsHandler::IsActive() const {
    return !_parts.boughtNoAds.Value() && _parts.noAdsActive.Value() &&
           (!_parts.removeAdsPackActive || _parts.removeAdsPackActive());
}

void UI_RemoveAdsHandler::Refresh() {
    _parts.noAdsContainer.SetActive(IsActive());
}
