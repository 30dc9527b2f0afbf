#pragma once

#include "engine/Math.hpp"

#include <vector>

namespace engine::tween {

// One key of a curve: its value at a time and the slopes on either side of it.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

enum class CurveInterpolation { Linear, Smooth };

// A designer-drawn curve: cubic Hermite segments between keys, held flat at the first
// and last value outside the keys. Used as a custom ease, evaluated over its key span.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Keys through (time, value) points: straight segments, or smooth ones whose tangents
    // follow the neighbouring points (flat at both ends).
    static AnimationCurve Through(const std::vector<Vector2>& points, CurveInterpolation interpolation);
    static AnimationCurve Linear(float time0, float value0, float time1, float value1);
    static AnimationCurve EaseInOut(float time0, float value0, float time1, float value1);

    float Evaluate(float time) const;
    // The value at fraction t (0..1) of the span from the first key to the last.
    float EvaluateNormalized(float t) const;
    const std::vector<Keyframe>& Keys() const { return _keys; }

private:
    std::vector<Keyframe> _keys;
};

} // namespace engine::tween
