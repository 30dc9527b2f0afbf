/*
 * Fades a background image between two colours whenever a string event reports a change. The
 * subscription lasts from OnEnable to OnDisable. In between, the handler picks a direction from
 * the event's string and starts a tween that drives SetTint, which stores the amount in _tint and
 * recolours the image. A null image or event is skipped.
 */
#include "board/BackgroundController.hpp"

#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/logging/LogChannel.hpp"

#include <algorithm>

namespace Kestrion::Tallyworks::Board {

void BackgroundController::OnEnable() {
    if (_parts.image != nullptr) {
        _parts.image->SetColor(_parts.defaultColor);
    }
    if (_parts.onPowerUpScreenStateChangedEvent != nullptr) {
        _parts.onPowerUpScreenStateChangedEvent->Subscribe(
            engine::Bind<&BackgroundController::OnPowerUpScreenStateChanged>(this));
    }
}

void BackgroundController::OnDisable() {
    if (_parts.onPowerUpScreenStateChangedEvent != nullptr) {
        _parts.onPowerUpScreenStateChangedEvent->Unsubscribe(
            engine::Bind<&BackgroundController::OnPowerUpScreenStateChanged>(this));
    }
}

void BackgroundController::OnPowerUpScreenStateChanged(std::string state) {
    if (state.empty()) {
        CoreLogger::Error("OnPowerUpScreenStateChanged fired without an argument");
        return;
    }
    const bool closing = state == kClose;
    // Two live tweens would both write _tint, so the old one ends before the new start value is
    // set.
    _tweener.Kill();
    // Each change restarts from its own end, so a close during an open fades from full tint.
    SetTint(closing ? 1.0f : 0.0f);
    _tweener = engine::tween::Tweens::To([this] { return _tint; }, [this](float value) { SetTint(value); },
                                         closing ? 0.0f : 1.0f, _parts.animationDuration)
                   .SetLink(*this);
}

void BackgroundController::SetTint(float value) {
    _tint = value;
    if (_parts.image != nullptr) {
        // The clamp limits only the colour; _tint keeps the raw value the tween reads back.
        _parts.image->SetColor(
            engine::Color::Lerp(_parts.defaultColor, _parts.usePowerUpColor, std::clamp(value, 0.0f, 1.0f)));
    }
}

} // namespace Kestrion::Tallyworks::Board
