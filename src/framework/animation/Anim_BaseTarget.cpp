/*
 * Supplies what differs between the kinds of target animation: how to read the animated value, how
 * to write it, and which tween to build. The shared steps in Anim_TargetValue call these, Read
 * when caching the start value, Write when resetting, and Build once the reset is done. The
 * transform kinds work on the RectTransform itself, while the two alpha kinds first look up a
 * component on the same object through Part.
 */
#include "framework/animation/Anim_BaseTarget.hpp"

#include "engine/tween/UiTweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

#include <stdexcept>

namespace {

// Looks the component up on each call and throws std::logic_error, naming the object, when there
// is none. Since Start caches the value through Read, a fading target needs its component by then,
// not just when it plays.
template <class T>
T& Part(const engine::ui::RectTransform& target) {
    T* part = target.Owner().GetComponent<T>();
    if (part == nullptr) {
        throw std::logic_error("[" + target.Owner().Name() + "] - nothing to fade on the animation's target");
    }
    return *part;
}

} // namespace

engine::Vector3 Anim_Scale::Read() const {
    return _target->LocalScale();
}
void Anim_Scale::Write(engine::Vector3 value) {
    _target->SetLocalScale(value);
}
engine::tween::Tweener Anim_Scale::Build(const Param_Scale& parameters) {
    return engine::tween::DOScale(*_target, parameters.EndValue, parameters.Duration);
}

engine::Vector3 Anim_PunchScale::Read() const {
    return _target->LocalScale();
}
void Anim_PunchScale::Write(engine::Vector3 value) {
    _target->SetLocalScale(value);
}
engine::tween::Tweener Anim_PunchScale::Build(const Param_PunchScale& parameters) {
    return engine::tween::DOPunchScale(*_target, parameters.Punch, parameters.Duration, parameters.Vibrato,
                                       parameters.Elasticity);
}

// Works on the same local position as Anim_LocalMove, so the two write over each other's start
// value when they share a target.
engine::Vector3 Anim_Shake::Read() const {
    return _target->LocalPosition();
}
void Anim_Shake::Write(engine::Vector3 value) {
    _target->SetLocalPosition(value);
}
engine::tween::Tweener Anim_Shake::Build(const Param_Shake& parameters) {
    return engine::tween::DOShakePosition(*_target, parameters.Duration, parameters.Strength,
                                          parameters.Vibrato, parameters.Randomness, parameters.Snapping,
                                          parameters.FadeOut);
}

engine::Vector3 Anim_LocalMove::Read() const {
    return _target->LocalPosition();
}
void Anim_LocalMove::Write(engine::Vector3 value) {
    _target->SetLocalPosition(value);
}
engine::tween::Tweener Anim_LocalMove::Build(const Param_LocalMove& parameters) {
    return engine::tween::DOLocalMove(*_target, parameters.EndValue, parameters.Duration);
}

engine::Vector3 Anim_LocalRotate::Read() const {
    return _target->LocalEulerAngles();
}
void Anim_LocalRotate::Write(engine::Vector3 value) {
    _target->SetLocalEulerAngles(value);
}
engine::tween::Tweener Anim_LocalRotate::Build(const Param_LocalRotate& parameters) {
    return engine::tween::DOLocalRotate(*_target, parameters.EndValue, parameters.Duration);
}

float Anim_Fade::Read() const {
    return Part<engine::ui::Graphic>(*_target).GetColor().a;
}
void Anim_Fade::Write(float value) {
    engine::ui::Graphic& graphic = Part<engine::ui::Graphic>(*_target);
    // The whole colour is read and set back so that only alpha changes and the red, green and blue
    // parts survive.
    engine::Color color = graphic.GetColor();
    color.a = value;
    graphic.SetColor(color);
}
engine::tween::Tweener Anim_Fade::Build(const Param_Fade& parameters) {
    return engine::tween::DOFade(Part<engine::ui::Graphic>(*_target), parameters.EndValue,
                                 parameters.Duration);
}

// Uses the group's alpha, so a CanvasGroup must be on the target; a Graphic alone does not satisfy
// Part.
float Anim_CanvasGroupAlpha::Read() const {
    return Part<engine::ui::CanvasGroup>(*_target).Alpha();
}
void Anim_CanvasGroupAlpha::Write(float value) {
    Part<engine::ui::CanvasGroup>(*_target).SetAlpha(value);
}
engine::tween::Tweener Anim_CanvasGroupAlpha::Build(const Param_CanvasGroupAlpha& parameters) {
    return engine::tween::DOFade(Part<engine::ui::CanvasGroup>(*_target), parameters.EndValue,
                                 parameters.Duration);
}
