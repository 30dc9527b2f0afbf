/*
 * Switches two containers to opposite states from the timer's expired flag. Refresh runs on
 * activation, on expiry and whenever the timer's stored value notifies its subscribers, so an open
 * screen follows both the end of a period and a change to it.
 */
#include "ads/ui/UI_RemoveAdsContentHandler.hpp"

#include "ads/SimpleTimerWithOffset.hpp"
#include "engine/SceneObject.hpp"

UI_RemoveAdsContentHandler::UI_RemoveAdsContentHandler(SimpleTimerWithOffset& noAdsTimer,
                                                       engine::SceneObject* removeAdsContainer,
                                                       engine::SceneObject* adsTemporarilyRemovedContainer)
    : _noAdsTimer(noAdsTimer), _removeAdsContainer(removeAdsContainer),
      _adsTemporarilyRemovedContainer(adsTemporarilyRemovedContainer) {}

void UI_RemoveAdsContentHandler::Activated() {
    UIBehaviour_Component::Activated();
    _noAdsTimer.OnExpired().Add(engine::Bind<&UI_RemoveAdsContentHandler::Refresh>(this));
    _noAdsTimer.Subscribe(engine::Bind<&UI_RemoveAdsContentHandler::Refresh>(this));
    Refresh();
}

void UI_RemoveAdsContentHandler::Deactivated() {
    UIBehaviour_Component::Deactivated();
    _noAdsTimer.OnExpired().Remove(engine::Bind<&UI_RemoveAdsContentHandler::Refresh>(this));
    _noAdsTimer.Unsubscribe(engine::Bind<&UI_RemoveAdsContentHandler::Refresh>(this));
}

void UI_RemoveAdsContentHandler::Refresh() {
    // The flag turns true only once a started timer has found its end reached; until then the
    // second container is the one shown.
    const bool expired = _noAdsTimer.IsExpired();
    if (_removeAdsContainer != nullptr) {
        _removeAdsContainer->SetActive(expired);
    }
    if (_adsTemporarilyRemovedContainer != nullptr) {
        _adsTemporarilyRemovedContainer->SetActive(!expired);
    }
}
