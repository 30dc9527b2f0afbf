/*
 * Keeps each switch's toggle, variable and handle on one value. Activation connects the toggles
 * and then applies the stored values; from then on a user's flip and a direct ChangeMusic or
 * ChangeSound call both end in Change. Deactivation removes the same bindings, so repeated
 * openings don't pile up listeners.
 */
#include "shell/uitools/UIBehaviour_Settings.hpp"

#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Toggle.hpp"
#include "framework/variables/TypedVariables.hpp"

void UIBehaviour_Settings::Activated() {
    UIBehaviour_Component::Activated();
    if (_parts.applicationVersion != nullptr) {
        _parts.applicationVersion->SetText(_parts.version);
    }
    if (_parts.music.toggle != nullptr) {
        _parts.music.toggle->OnValueChanged().Add(engine::Bind<&UIBehaviour_Settings::ChangeMusic>(this));
    }
    if (_parts.sound.toggle != nullptr) {
        _parts.sound.toggle->OnValueChanged().Add(engine::Bind<&UIBehaviour_Settings::ChangeSound>(this));
    }
    if (_parts.music.variable != nullptr) {
        // Setting the variable to its own value changes nothing in it; the call is there to bring
        // the toggle and handle in line.
        ChangeMusic(_parts.music.variable->Value());
    }
    if (_parts.sound.variable != nullptr) {
        ChangeSound(_parts.sound.variable->Value());
    }
}

void UIBehaviour_Settings::Deactivated() {
    UIBehaviour_Component::Deactivated();
    if (_parts.music.toggle != nullptr) {
        _parts.music.toggle->OnValueChanged().Remove(engine::Bind<&UIBehaviour_Settings::ChangeMusic>(this));
    }
    if (_parts.sound.toggle != nullptr) {
        _parts.sound.toggle->OnValueChanged().Remove(engine::Bind<&UIBehaviour_Settings::ChangeSound>(this));
    }
}

void UIBehaviour_Settings::Change(const Switch& control, bool on) {
    if (control.variable != nullptr) {
        control.variable->SetValue(on);
    }
    if (control.toggle != nullptr) {
        // Set without notifying, since the toggle's event leads back into this method.
        control.toggle->SetIsOnWithoutNotify(on);
    }
    if (control.handle != nullptr) {
        control.handle->SetAnchoredPosition(on ? kHandleOn : kHandleOff);
    }
}

void UIBehaviour_Settings::Open(const std::string& url) const {
    if (_parts.openUrl && !url.empty()) {
        _parts.openUrl(url);
    }
}
