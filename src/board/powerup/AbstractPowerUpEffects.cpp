/*
 * Runs a power-up's animation without a clip: the call stores the callback, raises the start
 * event, then the finish event, and runs the callback before it returns. Subclasses with a clip
 * keep the callback and reach CallAnimationFinish later.
 */
#include "board/powerup/AbstractPowerUpEffects.hpp"

namespace Kestrion::Tallyworks::Board::PowerUp {

void AbstractPowerUpEffects::PlayAnimation() {
    CallAnimationFinish();
}

void AbstractPowerUpEffects::PlayAnimation(engine::Vector2 /*position*/, std::function<void()> callback) {
    OnAnimationFinishCallback = std::move(callback);
    RaiseAnimationStart();
    CallAnimationFinish();
}

void AbstractPowerUpEffects::OnCellSelected(int /*cellCount*/) {}

void AbstractPowerUpEffects::CallAnimationFinish() {
    if (_events.onAnimationFinish != nullptr) {
        _events.onAnimationFinish->Invoke();
    }
    // An empty std::function throws when called, so a missing callback is skipped.
    if (OnAnimationFinishCallback) {
        OnAnimationFinishCallback();
    }
}

void AbstractPowerUpEffects::RaiseAnimationStart() const {
    if (_events.onAnimationStart != nullptr) {
        _events.onAnimationStart->Invoke();
    }
}

} // namespace Kestrion::Tallyworks::Board::PowerUp
