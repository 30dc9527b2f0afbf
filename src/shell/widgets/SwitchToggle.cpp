/*
 * Keeps a two-sided switch, its label colours and its highlight in step with one variable, either
 * a bool or an int. A flip of the toggle writes the variable first, then redraws, then runs the
 * click callback. In the other direction, Awake and the arrival of a chosen UI state read the
 * variable and push it into the toggle without notifying, so reading never leads back into
 * writing. A null pointer in the settings skips just the part it serves.
 */
#include "shell/widgets/SwitchToggle.hpp"

#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Toggle.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/ui/UISystem.hpp"

namespace Kestrion::Utils {

SwitchToggle::SwitchToggle(SwitchToggleSettings settings) : _settings(std::move(settings)) {}

// An unbound variable reads as off. In Int mode 0 alone is on, so 1, 2 and -1 all read as off.
bool SwitchToggle::ConnectedVariable() const {
    if (_settings.connectedVarType == ConnectedVariableType::Int) {
        return _settings.connectedIntVariable != nullptr && _settings.connectedIntVariable->Value() == 0;
    }
    return _settings.connectedVariable != nullptr && _settings.connectedVariable->Value();
}

// Uses the same inverted mapping as the getter: on stores 0 and off stores 1.
void SwitchToggle::SetConnectedVariable(bool value) {
    if (_settings.connectedVarType == ConnectedVariableType::Int) {
        if (_settings.connectedIntVariable != nullptr) {
            _settings.connectedIntVariable->SetValue(value ? 0 : 1);
        }
    } else if (_settings.connectedVariable != nullptr) {
        _settings.connectedVariable->SetValue(value);
    }
}

void SwitchToggle::Awake() {
    const bool on = ConnectedVariable();
    if (_settings.toggle != nullptr) {
        _settings.toggle->SetIsOnWithoutNotify(on);
        _settings.toggle->OnValueChanged().Add(engine::Bind<&SwitchToggle::OnToggleValueChanged>(this));
    }
    UpdateVisuals(on);
}

void SwitchToggle::OnEnable() {
    if (_settings.uiSystem != nullptr) {
        _settings.uiSystem->onStateChanged().Add(engine::Bind<&SwitchToggle::OnStateChanged>(this));
    }
}

void SwitchToggle::OnDisable() {
    if (_settings.uiSystem != nullptr) {
        _settings.uiSystem->onStateChanged().Remove(engine::Bind<&SwitchToggle::OnStateChanged>(this));
    }
}

void SwitchToggle::OnToggleValueChanged(bool on) {
    // The write precedes onClick, so the callback can already read the new value from the
    // variable.
    SetConnectedVariable(on);
    UpdateVisuals(on);
    if (_settings.onClick) {
        _settings.onClick();
    }
}

void SwitchToggle::OnStateChanged(UIStateBase* state, bool /*isPopup*/) {
    // The null test matters when no state is configured: a null state would otherwise equal the
    // null setting and cause a redraw.
    if (state == nullptr || state != _settings.updateVisualsForState) {
        return;
    }
    const bool on = ConnectedVariable();
    if (_settings.toggle != nullptr) {
        _settings.toggle->SetIsOnWithoutNotify(on);
    }
    UpdateVisuals(on);
}

void SwitchToggle::UpdateVisuals(bool on) {
    if (_settings.leftText != nullptr) {
        _settings.leftText->SetColor(on ? _settings.leftActiveColor : _settings.disabledColor);
    }
    if (_settings.rightText != nullptr) {
        _settings.rightText->SetColor(on ? _settings.disabledColor : _settings.rightActiveColor);
    }
    if (engine::ui::RectTransform* highlight = _settings.activeStateTransform) {
        // The anchors span the left half of the parent when on and the right half when off; the
        // offsets are relative to those anchors.
        if (on) {
            highlight->SetAnchors({0, 0}, {0.5f, 1});
        } else {
            highlight->SetAnchors({0.5f, 0}, {1, 1});
        }
        highlight->SetOffsetMin(_settings.activeStateOffsetMin);
        highlight->SetOffsetMax(_settings.activeStateOffsetMax);
    }
}

} // namespace Kestrion::Utils
