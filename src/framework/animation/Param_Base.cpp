/*
 * Gives a tweener its custom curve or preset ease, then its speed.
 */
#include "framework/animation/Param_Base.hpp"

void Param_Base::ApplyTo(engine::tween::Tweener& tween) const {
    if (EaseMethod == EaseMethodType::AnimationCurve) {
        tween.SetEase(AnimationCurve);
    } else {
        tween.SetEase(EaseType);
    }
    tween.SetTimeScale(Speed);
}
