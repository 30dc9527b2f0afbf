#pragma once

#include "board/powerup/AbstractPowerUpEffects.hpp"

namespace engine::fx {
class Animator;
}

namespace Kestrion::Tallyworks::Board::PowerUp {

// The hammer blow over the chosen block; the use goes on when the clip's end event calls
// OnAnimationFinish.
class HammerPowerUpEffects : public AbstractPowerUpEffects {
public:
    HammerPowerUpEffects(Events events, engine::fx::Animator* animator)
        : AbstractPowerUpEffects(events), _animator(animator) {}

    using AbstractPowerUpEffects::PlayAnimation;
    void PlayAnimation(engine::Vector2 position, std::function<void()> callback) override;
    void OnAnimationFinish();

private:
    engine::fx::Animator* _animator;
};

} // namespace Kestrion::Tallyworks::Board::PowerUp
