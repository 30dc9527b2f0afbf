/*
 * Lets each step place its own tween, pause or callback in the sequence under construction.
 * Animations and parameters are held by plain pointers, so they must outlive the steps' use.
 */
#include "framework/animation/AnimationStepBase.hpp"

#include "framework/animation/Anim_BaseTarget.hpp"

void AddAnimationStep::Play(engine::tween::Sequence& sequence) const {
    const engine::tween::Tween tween = animation->Play(baseParameters);
    // Parameters of the wrong kind yield an empty handle, and the step then adds nothing.
    if (!tween.IsActive()) {
        return;
    }
    switch (operationType) {
    case OperationType::Append:
        sequence.Append(tween);
        break;
    case OperationType::Join:
        sequence.Join(tween);
        break;
    case OperationType::Prepend:
        sequence.Prepend(tween);
        break;
    }
}

void InsertAnimationStep::Play(engine::tween::Sequence& sequence) const {
    const engine::tween::Tween tween = animation->Play(baseParameters);
    if (tween.IsActive()) {
        sequence.Insert(time, tween);
    }
}

void DelayAnimationStep::Play(engine::tween::Sequence& sequence) const {
    if (operationType == OperationType::Append) {
        sequence.AppendInterval(delay);
    } else {
        sequence.PrependInterval(delay);
    }
}

void CallbackAnimationStep::Play(engine::tween::Sequence& sequence) const {
    // Captures the step itself, so it must live as long as the sequence may run.
    sequence.AppendCallback([this] { _events.Invoke(); });
}
