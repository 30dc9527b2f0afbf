/*
 * Keeps a power-up button current while it is active. Activated subscribes to the power-up's
 * currency, the diamonds behind it and its status event, which lead to the subclass's
 * UpdateStatusDisplay; Deactivated removes the same listeners. Separately, a connected bool
 * variable fades the image between its colours. The _subscribed flag pairs the two calls, so a
 * repeated activation does not subscribe twice.
 */
#include "board/powerup/PowerUpButtonBase.hpp"

#include "board/powerup/AbstractPowerUp.hpp"
#include "engine/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/resources/Resource_SoftCurrency.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <algorithm>

namespace Kestrion::Tallyworks::UI {

void PowerUpButtonBase::Activated() {
    UIBehaviour_Component::Activated();
    if (_parts.powerUp == nullptr || _subscribed) {
        return;
    }
    _subscribed = true;
    // Without a variable there is no switch to follow, and the image takes the enabled colour.
    if (_parts.connectedVariable == nullptr) {
        if (_parts.image != nullptr) {
            _parts.image->SetColor(_parts.enabledColor);
        }
    } else {
        _parts.connectedVariable->Subscribe(
            engine::Bind<&PowerUpButtonBase::OnConnectedVariableChanged>(this));
        // Called by hand to catch up with a change made while inactive. The previous state starts
        // as true, so a first value of true changes nothing and false starts a fade.
        OnConnectedVariableChanged();
    }
    // Fetched before SubscribeMore and UpdateStatusDisplay, which reach it through SoftCurrency()
    // and OwnedCount().
    _softCurrency = _parts.powerUp->ResourceSoftCurrency();
    if (_softCurrency != nullptr) {
        _softCurrency->Subscribe(engine::Bind<&PowerUpButtonBase::UpdateStatusDisplay>(this));
        if (Resource_HardCurrency* diamonds = _softCurrency->HardCurrency()) {
            diamonds->Subscribe(engine::Bind<&PowerUpButtonBase::UpdateStatusDisplay>(this));
        }
    }
    if (BoolEvent* status = _parts.powerUp->OnStatusChangedEvent()) {
        status->Subscribe(engine::Bind<&PowerUpButtonBase::OnStatusChanged>(this));
    }
    SubscribeMore();
    // The event tells of changes, so the current status is asked for once before the first
    // display.
    _status = _parts.powerUp->CanBeUsed();
    UpdateStatusDisplay();
}

void PowerUpButtonBase::Deactivated() {
    UIBehaviour_Component::Deactivated();
    // A button without a power-up has not subscribed, so this also keeps a null powerUp from being
    // used below.
    if (!_subscribed) {
        return;
    }
    _subscribed = false;
    if (_parts.connectedVariable != nullptr) {
        _parts.connectedVariable->Unsubscribe(
            engine::Bind<&PowerUpButtonBase::OnConnectedVariableChanged>(this));
    }
    if (_softCurrency != nullptr) {
        _softCurrency->Unsubscribe(engine::Bind<&PowerUpButtonBase::UpdateStatusDisplay>(this));
        if (Resource_HardCurrency* diamonds = _softCurrency->HardCurrency()) {
            diamonds->Unsubscribe(engine::Bind<&PowerUpButtonBase::UpdateStatusDisplay>(this));
        }
    }
    if (BoolEvent* status = _parts.powerUp->OnStatusChangedEvent()) {
        status->Unsubscribe(engine::Bind<&PowerUpButtonBase::OnStatusChanged>(this));
    }
    UnsubscribeMore();
    // Ends a fade still in progress, so it does not go on recolouring the image after
    // deactivation.
    _tweener.Kill();
}

int PowerUpButtonBase::OwnedCount() const {
    return _softCurrency != nullptr ? _softCurrency->Balance() : 0;
}

void PowerUpButtonBase::SetShown(engine::SceneObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

void PowerUpButtonBase::SetInteractable(bool interactable) const {
    if (_parts.button != nullptr) {
        _parts.button->SetInteractable(interactable);
    }
}

void PowerUpButtonBase::OnStatusChanged(bool status) {
    _status = status;
    UpdateStatusDisplay();
}

void PowerUpButtonBase::OnConnectedVariableChanged() {
    const bool value = _parts.connectedVariable->Value();
    // A notification without a change would otherwise restart the fade from its far end.
    if (value == _connectedVariablePreviousState) {
        return;
    }
    _connectedVariablePreviousState = value;
    _tweener.Kill();
    if (_parts.image == nullptr) {
        return;
    }
    // Getter and setter share the factor on the heap, because the tween goes on after this method
    // returns. It starts at the opposite end: switching on runs from 0 to 1, switching off from 1
    // to 0.
    auto factor = std::make_shared<float>(value ? 0.0f : 1.0f);
    engine::ui::Image* image = _parts.image;
    const engine::Color enabled = _parts.enabledColor;
    const engine::Color disabled = _parts.disabledColor;
    _tweener = engine::tween::Tweens::To([factor] { return *factor; },
                                         [factor, image, enabled, disabled](float f) {
                                             *factor = f;
                                             // The clamp keeps the colour between the two ends.
                                             // With the default colours and t = 0.5, red is 0.5 +
                                             // 0.5 * 0.5 = 0.75 and alpha stays 1.
                                             const float t = std::clamp(f, 0.0f, 1.0f);
                                             image->SetColor({disabled.r + (enabled.r - disabled.r) * t,
                                                              disabled.g + (enabled.g - disabled.g) * t,
                                                              disabled.b + (enabled.b - disabled.b) * t,
                                                              disabled.a + (enabled.a - disabled.a) * t});
                                         },
                                         value ? 1.0f : 0.0f, kColorChangeDuration)
                   .SetLink(*this);
}

} // namespace Kestrion::Tallyworks::UI
