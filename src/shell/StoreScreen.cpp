/*
 * Prepares the store's rows when the screen opens and starts the diamond animation when a purchase
 * succeeds. The purchase subscription follows enabling and disabling, while the row visibility and
 * the opened and closed callbacks follow opening and closing. The parts are optional, and a null
 * one is skipped.
 */
#include "shell/StoreScreen.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/StorePackView.hpp"

namespace Kestrion::Tallyworks::UI {

StoreScreen::StoreScreen(UIBehaviourSettings settings, StoreScreenSettings store)
    : UIBehaviour(std::move(settings)), _store(std::move(store)) {}

void StoreScreen::OnEnable() {
    UIBehaviour::OnEnable();
    if (_store.purchaseSucceededEvent != nullptr) {
        _store.purchaseSucceededEvent->Subscribe(engine::Bind<&StoreScreen::OnPurchaseSucceeded>(this));
    }
    ScrollToTop();
}

void StoreScreen::OnDisable() {
    UIBehaviour::OnDisable();
    if (_store.purchaseSucceededEvent != nullptr) {
        _store.purchaseSucceededEvent->Unsubscribe(engine::Bind<&StoreScreen::OnPurchaseSucceeded>(this));
    }
}

void StoreScreen::OnOpened() {
    UIBehaviour::OnOpened();
    ScrollToTop();
    if (_store.adsRow != nullptr) {
        // The row is hidden when no readiness function was given.
        _store.adsRow->SetActive(_store.isRewardedAdReady && _store.isRewardedAdReady());
    }
    if (_store.noAdsRow != nullptr) {
        // A missing bought variable counts as not bought, but a missing offer variable counts as
        // not offered, so the row then stays hidden.
        const bool bought = _store.noAdsBought != nullptr && _store.noAdsBought->Value();
        const bool offered = _store.showNoAdsIapVariable != nullptr && _store.showNoAdsIapVariable->Value();
        _store.noAdsRow->SetActive(!bought && offered);
    }
    if (_store.onOpenedEvent) {
        _store.onOpenedEvent();
    }
}

void StoreScreen::OnClosed() {
    UIBehaviour::OnClosed();
    if (_store.onClosedEvent) {
        _store.onClosedEvent();
    }
}

void StoreScreen::OnPurchaseSucceeded(std::string code) {
    for (StorePackView* pack : _store.packs) {
        // The first pack with the code starts the animation and ends the search; a code that no
        // pack has does nothing.
        if (pack->PackCode() != code) {
            continue;
        }
        if (_store.onPlayDiamondsAnimation != nullptr) {
            const engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(pack->Owner());
            // A pack without a rect transform starts the animation from the origin.
            const engine::Vector2 at = rect != nullptr ? rect->Position() : engine::Vector2{};
            // The two empty functions fill the event's callback arguments; nothing here waits for
            // the animation.
            _store.onPlayDiamondsAnimation->Invoke(
                engine::Vector3{at.x, at.y, 0}, [] {}, [](float) {});
        }
        return;
    }
}

void StoreScreen::ScrollToTop() {
    if (_store.scrollbar != nullptr) {
        // The value 1 is the top end of the scrollbar.
        _store.scrollbar->SetValue(1);
    }
}

} // namespace Kestrion::Tallyworks::UI
