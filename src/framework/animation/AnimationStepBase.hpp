#pragma once

#include "engine/Callback.hpp"
#include "engine/tween/Sequence.hpp"

class Anim_Base;
class Anim_BaseTarget;
class Param_Base;

// One entry of an animation controller's list: it adds itself to the sequence being built.
class AnimationStepBase {
public:
    virtual ~AnimationStepBase() = default;
    virtual void Play(engine::tween::Sequence& sequence) const = 0;
};

// The animation's tween after what is there, alongside the last one, or before everything.
class AddAnimationStep final : public AnimationStepBase {
public:
    enum class OperationType { Append = 0, Join = 1, Prepend = 2 };

    AddAnimationStep(OperationType type, Anim_Base& anim, const Param_Base* parameters)
        : operationType(type), animation(&anim), baseParameters(parameters) {}
    void Play(engine::tween::Sequence& sequence) const override;

    OperationType operationType;
    Anim_Base* animation;
    const Param_Base* baseParameters;
};

// The animation's tween at a fixed time of the sequence.
class InsertAnimationStep final : public AnimationStepBase {
public:
    InsertAnimationStep(float at, Anim_BaseTarget& anim, const Param_Base* parameters)
        : time(at), animation(&anim), baseParameters(parameters) {}
    void Play(engine::tween::Sequence& sequence) const override;

    float time;
    Anim_BaseTarget* animation;
    const Param_Base* baseParameters;
};

class DelayAnimationStep final : public AnimationStepBase {
public:
    enum class OperationType { Append = 0, Prepend = 1 };

    DelayAnimationStep(OperationType type, float seconds) : operationType(type), delay(seconds) {}
    void Play(engine::tween::Sequence& sequence) const override;

    OperationType operationType;
    float delay;
};

// Raises its event list when the sequence reaches it.
class CallbackAnimationStep final : public AnimationStepBase {
public:
    void Play(engine::tween::Sequence& sequence) const override;

    engine::Event<>& Events() { return _events; }

private:
    engine::Event<> _events;
};
