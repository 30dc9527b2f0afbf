/*
 * Fills a popup with the texts and buttons of a request and makes its state current; the base
 * class then does the opening. Closing goes back in the UI history and removes the buttons once
 * the transition time is over. The buttons of a request are held in `_buttons`, and a new request
 * has to cancel the pending cleanup before it builds its own.
 */
#include "shell/ui/UIBehaviour_GenericPopup.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/localization/TextCase.hpp"
#include "shell/ui/UIStatePopup.hpp"
#include "shell/ui/UISystem.hpp"

#include <utility>

using Kestrion::Packages::Subsystem::Facade;
using Kestrion::Packages::Subsystem::Localization::LocalizationCommands;

UIBehaviour_GenericPopup::UIBehaviour_GenericPopup(UIBehaviourSettings settings, GenericPopupSettings popup)
    : UIBehaviour(std::move(settings)), _popupEvent(popup.popupEvent),
      _popupCloseEvent(popup.popupCloseEvent), _state(popup.state), _title(popup.title),
      _description(popup.description), _button(std::move(popup.button)), _buttonParent(popup.buttonParent),
      buttonColors(std::move(popup.buttonColors)) {}

// Requests are heard only between OnEnable and OnDisable, so a disabled popup cannot be raised
// through its event.
void UIBehaviour_GenericPopup::OnEnable() {
    UIBehaviour::OnEnable();
    _popupEvent.Subscribe(engine::Bind<&UIBehaviour_GenericPopup::Open>(this));
    _popupCloseEvent.Subscribe(engine::Bind<&UIBehaviour_GenericPopup::Close>(this));
}

void UIBehaviour_GenericPopup::OnDisable() {
    UIBehaviour::OnDisable();
    _popupEvent.Unsubscribe(engine::Bind<&UIBehaviour_GenericPopup::Open>(this));
    _popupCloseEvent.Unsubscribe(engine::Bind<&UIBehaviour_GenericPopup::Close>(this));
}

void UIBehaviour_GenericPopup::Open(std::string title, std::string description,
                                    std::vector<GenericPopupButton> buttons) {
    // A cleanup left from the last Close would take the new buttons. With a transition of 0.3, a
    // request 0.1 seconds after closing would lose them 0.2 seconds later.
    _pendingCleanup.Cancel();
    DestroyButtons();

    Facade* bus = Facade::Instance();
    Localizer localize;
    if (bus != nullptr && bus->ExecuteWithDefault<bool>(LocalizationCommands::Enabled, false)) {
        localize = [bus](std::string key, TextCase textCase) {
            return bus->Execute<std::string>(LocalizationCommands::Localize,
                                             std::make_pair(std::move(key), textCase));
        };
        if (engine::ui::Label* label = _title.Get()) {
            label->SetText(localize(std::move(title), TextCase::AsIs));
        }
        if (engine::ui::Label* label = _description.Get()) {
            label->SetText(localize(std::move(description), TextCase::AsIs));
        }
    }

    if (engine::SceneObject* parent = _buttonParent.Get()) {
        for (GenericPopupButton& entry : buttons) {
            _buttons.emplace_back(&MakeButton(*parent, entry, localize));
        }
    }

    // A request while the popup is current only replaces its contents. Changing the state again
    // would turn the history [A, P] into [A, P, P], and going back would land on P once more.
    if (UISystem* system = GetUISystem(); system != nullptr && system->CurrentState() != &_state) {
        system->ChangeState(&_state);
    }
}

engine::SceneObject& UIBehaviour_GenericPopup::MakeButton(engine::SceneObject& parent,
                                                          GenericPopupButton& entry,
                                                          const Localizer& localize) {
    engine::SceneObject& made = parent.Instantiate(_button);
    if (auto* label = made.GetComponentInChildren<engine::ui::Label>(true)) {
        // Upper case comes from the localizer; while localization is off the text is shown as
        // given.
        label->SetText(localize ? localize(entry.text, TextCase::UPPERCASE) : entry.text);
    }
    // With no colour, or one that has no sprite, the prefab's own image stays.
    if (entry.color != GenericButtonColor::None) {
        auto* image = made.GetComponentInChildren<engine::ui::Image>(true);
        if (const auto sprite = buttonColors.find(entry.color);
            image != nullptr && sprite != buttonColors.end()) {
            image->SetSprite(sprite->second);
        }
    }
    if (auto* button = made.GetComponentInChildren<engine::ui::Button>(true)) {
        // Drops the handlers that came with the prefab, so a click runs the request's action
        // alone. The handler does not close the popup; an action that should do so must ask for
        // it.
        button->OnClick().Clear();
        button->OnClick().Add([action = std::move(entry.action)] {
            if (action) {
                action();
            }
        });
    }
    return made;
}

void UIBehaviour_GenericPopup::Close() {
    if (UISystem* system = GetUISystem()) {
        system->OnBack();
        // Under a passive popup open behaviours stay open, so going back from one passive
        // popup to another would leave this one on screen.
        if (!GetActiveStates().empty() && UIStatePassivePopup::Is(GetActiveStates().front()) &&
            UIStatePassivePopup::Is(system->CurrentState()) && IsOpen()) {
            DeactivateContent();
            OnClosed();
        }
    }
    // The buttons stay until the closing transition has ended, so they do not vanish from a popup
    // still in view.
    _pendingCleanup = Invoke([this] { DestroyButtons(); }, TransitionDuration());
}

// In the order they were made, leaving out those already destroyed.
std::vector<engine::SceneObject*> UIBehaviour_GenericPopup::Buttons() const {
    std::vector<engine::SceneObject*> live;
    for (const engine::WeakRef<engine::SceneObject>& button : _buttons) {
        if (engine::SceneObject* object = button.Get()) {
            live.push_back(object);
        }
    }
    return live;
}

void UIBehaviour_GenericPopup::DestroyButtons() {
    for (const engine::WeakRef<engine::SceneObject>& button : _buttons) {
        if (engine::SceneObject* object = button.Get()) {
            object->Destroy();
        }
    }
    // Emptied so that a later call, from a cleanup or a new request, finds nothing to destroy
    // again.
    _buttons.clear();
}
