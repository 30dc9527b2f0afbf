#pragma once

#include "engine/SceneObject.hpp"
#include "engine/Scheduler.hpp"
#include "engine/WeakRef.hpp"
#include "engine/render/DrawList.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/events/PopupEvent.hpp"
#include "framework/localization/TextCase.hpp"
#include "shell/ui/UIBehaviour.hpp"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine::ui {
class Label;
}

struct GenericPopupSettings {
    PopupEvent& popupEvent;
    SimpleEvent& popupCloseEvent;
    // The popup's own state, made current when a request comes.
    UIStateBase& state;
    engine::ui::Label* title = nullptr;
    engine::ui::Label* description = nullptr;
    // One button; a copy is built under `buttonParent` for each button of a request.
    engine::Prefab button;
    engine::SceneObject* buttonParent = nullptr;
    std::map<GenericButtonColor, engine::render::SpritePtr> buttonColors;
};

// A popup any code can raise through its event with a title, a text and buttons (the
// quit question is one). Texts are keys, shown localized when localization is on the bus.
class UIBehaviour_GenericPopup : public UIBehaviour {
public:
    UIBehaviour_GenericPopup(UIBehaviourSettings settings, GenericPopupSettings popup);

    void Open(std::string title, std::string description, std::vector<GenericPopupButton> buttons);
    void Close();

    // The buttons made for the current request.
    std::vector<engine::SceneObject*> Buttons() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // A key and its case to the text shown; empty while localization is off.
    using Localizer = std::function<std::string(std::string, TextCase)>;

    engine::SceneObject& MakeButton(engine::SceneObject& parent, GenericPopupButton& entry,
                                    const Localizer& localize);
    void DestroyButtons();

    PopupEvent& _popupEvent;
    SimpleEvent& _popupCloseEvent;
    UIStateBase& _state;
    engine::WeakRef<engine::ui::Label> _title;
    engine::WeakRef<engine::ui::Label> _description;
    engine::Prefab _button;
    engine::WeakRef<engine::SceneObject> _buttonParent;
    std::map<GenericButtonColor, engine::render::SpritePtr> buttonColors;
    std::vector<engine::WeakRef<engine::SceneObject>> _buttons;
    engine::DelayedCall _pendingCleanup;
};
