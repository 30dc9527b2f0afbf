/*
 * Maps progress to an eased value. Evaluate settles both ends itself and then picks a formula, so
 * the helpers work on a t strictly between 0 and 1. In the families built from helpers, the in-out
 * forms join two half-size curves at the middle. Easing::Apply chooses between these formulas and
 * a custom curve. Back and elastic results can leave the range 0..1, so callers must not count on
 * it.
 */
#include "engine/tween/Ease.hpp"

#include "engine/tween/AnimationCurve.hpp"

#include <cmath>
#include <numbers>

namespace engine::tween {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;

// Expects a power of at least 1; anything lower also returns t.
float Power(float t, int power) {
    float result = t;
    for (int i = 1; i < power; ++i) {
        result *= t;
    }
    return result;
}

float InPower(float t, int power) {
    return Power(t, power);
}

float OutPower(float t, int power) {
    return 1.0f - Power(1.0f - t, power);
}

// Both halves reach 0.5 at the middle. For power 2, 0.25 gives 2 * 0.0625 = 0.125 and 0.75 gives 1
// - 0.25 / 2 = 0.875.
float InOutPower(float t, int power) {
    return t < 0.5f ? Power(2.0f, power - 1) * Power(t, power) : 1.0f - Power(-2.0f * t + 2.0f, power) / 2.0f;
}

// Four arcs of the same parabola, each shifted in time and raised so that it ends at 1 where the
// next begins. Their low points are 0, 0.75, 0.9375 and 0.984375, so each bounce is smaller than
// the last.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The phase shift that makes an elastic wave of amplitude `a` pass through the endpoints.
float ElasticShift(float& amplitude, float period) {
    // A wave lower than 1 could not reach the endpoint, and asin would get a value above 1. The
    // amplitude is raised through the reference, so the caller's wave uses it too; a quarter
    // period is what the formula below gives for 1.
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        return period / 4.0f;
    }
    return period / kTwoPi * std::asin(1.0f / amplitude);
}

float InElastic(float t, float amplitude, float period) {
    // Must come before the amplitude is used, as it may raise it.
    const float s = ElasticShift(amplitude, period);
    const float u = t - 1.0f;
    return -(amplitude * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * kTwoPi / period));
}

float OutElastic(float t, float amplitude, float period) {
    const float s = ElasticShift(amplitude, period);
    return amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / period) + 1.0f;
}

} // namespace

float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
    // Exact ends matter because some formulas miss them: InExpo would give about 0.001 at 0, and
    // OutExpo about 0.999 at 1. They also keep the square roots of the circular eases from going
    // negative.
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    // Back eases read it as overshoot and elastic ones as amplitude; the others ignore it.
    const float s = overshootOrAmplitude;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
        return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
        return InPower(t, 2);
    case Ease::OutQuad:
        return OutPower(t, 2);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return InPower(t, 3);
    case Ease::OutCubic:
        return OutPower(t, 3);
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return InPower(t, 4);
    case Ease::OutQuart:
        return OutPower(t, 4);
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InQuint:
        return InPower(t, 5);
    case Ease::OutQuint:
        return OutPower(t, 5);
    case Ease::InOutQuint:
        return InOutPower(t, 5);
    case Ease::InExpo:
        return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                        : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                        : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
    case Ease::InElastic:
        // A period of zero or less selects the default, here 0.3 and for the in-out form 0.45.
        return InElastic(t, s, period > 0.0f ? period : 0.3f);
    case Ease::OutElastic:
        return OutElastic(t, s, period > 0.0f ? period : 0.3f);
    case Ease::InOutElastic: {
        const float p = period > 0.0f ? period : 0.45f;
        return t < 0.5f ? InElastic(2.0f * t, s, p) / 2.0f : 0.5f + OutElastic(2.0f * t - 1.0f, s, p) / 2.0f;
    }
    // With a positive s the value first dips below zero: for s = 1, a t of 0.25 gives 0.0625 *
    // (0.5 - 1) = -0.03125.
    case Ease::InBack:
        return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
    }
    // Both halves give 0.5 at the middle whatever s is, so the scaled overshoot leaves no jump
    // there.
    case Ease::InOutBack: {
        const float s2 = s * 1.525f;
        const float u = 2.0f * t;
        return t < 0.5f ? u * u * ((s2 + 1.0f) * u - s2) / 2.0f
                        : ((u - 2.0f) * (u - 2.0f) * ((s2 + 1.0f) * (u - 2.0f) + s2) + 2.0f) / 2.0f;
    }
    // The out-bounce turned around in time and value, so the small bounces come first.
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                        : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // A value outside the listed eases behaves as linear.
    return t;
}

// A custom curve takes precedence, and the ease, overshoot and period are then ignored. Its ends
// are its own first and last values, which need not be 0 and 1.
float Easing::Apply(float t) const {
    if (curve) {
        return curve->EvaluateNormalized(t);
    }
    return Evaluate(ease, t, overshootOrAmplitude, period);
}

} // namespace engine::tween
