/*
 * Fills a popup's two labels from an event and brings the popup up. The subscription lasts from
 * OnEnable to OnDisable, so the event reaches Open only between those two. Open sets the texts
 * before it changes the state, and it does without any part that is null.
 */
#include "ads/ui/UIBehaviour_WatchAdForPowerUpErrorPopup.hpp"

#include "engine/ui/Label.hpp"
#include "framework/events/StringStringEvent.hpp"
#include "framework/localization/LocalizationSystem.hpp"
#include "shell/ui/UISystem.hpp"

UIBehaviour_WatchAdForPowerUpErrorPopup::UIBehaviour_WatchAdForPowerUpErrorPopup(UIBehaviourSettings settings,
                                                                                 Parts parts)
    : UIBehaviour(std::move(settings)), _parts(parts) {}

void UIBehaviour_WatchAdForPowerUpErrorPopup::OnEnable() {
    UIBehaviour::OnEnable();
    if (_parts.popupEvent != nullptr) {
        _parts.popupEvent->Subscribe(engine::Bind<&UIBehaviour_WatchAdForPowerUpErrorPopup::Open>(this));
    }
}

void UIBehaviour_WatchAdForPowerUpErrorPopup::OnDisable() {
    UIBehaviour::OnDisable();
    if (_parts.popupEvent != nullptr) {
        // The binding names the same method and object as in OnEnable, which is how the event
        // finds the entry to drop.
        _parts.popupEvent->Unsubscribe(engine::Bind<&UIBehaviour_WatchAdForPowerUpErrorPopup::Open>(this));
    }
}

void UIBehaviour_WatchAdForPowerUpErrorPopup::Open(std::string title, std::string description) {
    LocalizationSystem* localization = _parts.localizationSystem;
    if (_parts.title != nullptr) {
        // Without a localization system the key itself is shown, in the case it came in.
        _parts.title->SetText(localization != nullptr ? localization->Localize(title, TextCase::UPPERCASE)
                                                      : title);
    }
    if (_parts.details != nullptr) {
        _parts.details->SetText(localization != nullptr ? localization->Localize(description) : description);
    }
    UISystem* system = GetUISystem();
    // When this popup is already the last one, a second event only replaces its texts and does not
    // enter the state again.
    if (system != nullptr && _parts.state != nullptr && system->GetLastPopup() != _parts.state) {
        system->ChangeState(_parts.state);
    }
}
