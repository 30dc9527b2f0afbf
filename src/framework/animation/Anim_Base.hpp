#pragma once

#include "engine/Component.hpp"
#include "engine/tween/Tween.hpp"

class Param_Base;

// Something that can turn parameters into a tween: one target animation, or a whole
// controller of steps.
class Anim_Base : public engine::Component {
public:
    // Whether the parameters are of the kind this animation takes.
    virtual bool CheckParameter(const Param_Base* parameters) const = 0;
    // The tween, not yet moving (it moves from the next frame, or where a sequence puts it);
    // an empty handle for parameters of the wrong kind.
    virtual engine::tween::Tween Play(const Param_Base* parameters) = 0;
    // Puts the target back where the parameters say it starts.
    virtual void ResetAnimation(const Param_Base* parameters) = 0;
    // Plays on its own, outside any sequence.
    virtual void SimplePlay(const Param_Base* parameters) = 0;

protected:
    unsigned Updates() const override { return kNoUpdates; }
};
