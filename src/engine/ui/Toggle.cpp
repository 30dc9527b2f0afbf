/*
 * Keeps a toggle's state, its graphic and its group in step. Both setters and clicks end in Apply,
 * which asks the group to switch the other members off through their own SetIsOn. Toggle and group
 * hold raw pointers to each other, so each cuts the link when it is destroyed.
 */
#include "engine/ui/Toggle.hpp"

#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/ToggleGroup.hpp"

#include <algorithm>

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
    Apply(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Apply(on, false);
}

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = graphic;
    if (_graphic != nullptr) {
        _graphic->SetEnabled(_isOn);
    }
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (_group != nullptr) {
        _group->Unregister(*this);
    }
    _group = group;
    if (_group != nullptr) {
        _group->Register(*this);
        // Joining while on switches the other members off.
        if (_isOn) {
            _group->TurnedOn(*this);
        }
    }
}

void Toggle::OnPointerClick(PointerEventData& /*data*/) {
    if (!_interactable || !CanvasGroup::AllowsInteraction(Owner())) {
        return;
    }
    if (_isOn && _group != nullptr && !_group->AllowSwitchOff()) {
        return;
    }
    SetIsOn(!_isOn);
}

void Toggle::OnDestroy() {
    SetGroup(nullptr);
    UIBehaviour::OnDestroy();
}

void Toggle::Apply(bool on, bool notify) {
    // An unchanged value stops here, so members that are already off raise no event.
    if (on == _isOn) {
        return;
    }
    _isOn = on;
    if (_graphic != nullptr) {
        _graphic->SetEnabled(on);
    }
    if (on && _group != nullptr) {
        // The others go off, and their listeners hear of it, before this toggle's own event. They
        // are notified even when this change is silent.
        _group->TurnedOn(*this);
    }
    if (notify) {
        _onValueChanged.Invoke(on);
    }
}

void ToggleGroup::Register(Toggle& toggle) {
    _toggles.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase(_toggles, &toggle);
}

void ToggleGroup::TurnedOn(Toggle& toggle) {
    for (Toggle* other : _toggles) {
        if (other != &toggle) {
            other->SetIsOn(false);
        }
    }
}

} // namespace engine::ui

namespace engine::ui {

void ToggleGroup::OnDestroy() {
    // Iterates over a copy because SetGroup(nullptr) erases the toggle from _toggles.
    for (Toggle* toggle : std::vector<Toggle*>(_toggles)) {
        toggle->SetGroup(nullptr);
    }
    UIBehaviour::OnDestroy();
}

} // namespace engine::ui
