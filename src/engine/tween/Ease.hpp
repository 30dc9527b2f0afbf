#pragma once

#include <memory>

namespace engine::tween {

class AnimationCurve;

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Overshoot of the Back family, and the amplitude of the Elastic one, unless a tween says otherwise.
inline constexpr float kDefaultOvershoot = 1.70158f;

// Maps linear progress t in 0..1 to eased progress. `overshootOrAmplitude` shapes Back
// and Elastic; `period` (0: the family's own) shapes Elastic only.
float Evaluate(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.0f);

// The easing a tween carries: a named ease with its parameters, or a custom curve.
struct Easing {
    Easing() = default;
    Easing(Ease named, float overshoot = kDefaultOvershoot,
           float wavePeriod = 0.0f) // NOLINT(google-explicit-constructor)
        : ease(named), overshootOrAmplitude(overshoot), period(wavePeriod) {}

    Ease ease = Ease::Linear;
    float overshootOrAmplitude = kDefaultOvershoot;
    float period = 0.0f;
    std::shared_ptr<const AnimationCurve> curve;

    float Apply(float t) const;
};

} // namespace engine::tween
