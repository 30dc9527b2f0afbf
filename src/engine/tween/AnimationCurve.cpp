/*
 * Builds curves from keys or points and evaluates them as cubic Hermite segments. The factories
 * work out tangents from neighbouring points and pass through the sorting constructor, whose time
 * order the binary search in Evaluate depends on.
 */
#include "engine/tween/AnimationCurve.hpp"

#include <algorithm>
#include <cstddef>

namespace engine::tween {

// The sort is stable, so keys at the same time keep their given order. Between the first and last
// times such a pair makes a jump, and at that exact time the later key's value counts.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Through(const std::vector<Vector2>& points, CurveInterpolation interpolation) {
    std::vector<Vector2> sorted = points;
    std::stable_sort(sorted.begin(), sorted.end(), [](Vector2 a, Vector2 b) { return a.x < b.x; });
    std::vector<Keyframe> keys;
    keys.reserve(sorted.size());
    auto slope = [&](std::size_t from, std::size_t to) {
        const float span = sorted[to].x - sorted[from].x;
        // Points at the same x get a flat slope instead of a division by zero.
        return span > 0.0f ? (sorted[to].y - sorted[from].y) / span : 0.0f;
    };
    // An empty list is handled apart because size() - 1 would wrap around.
    const std::size_t last = sorted.empty() ? 0 : sorted.size() - 1;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        Keyframe key{sorted[i].x, sorted[i].y, 0.0f, 0.0f};
        if (interpolation == CurveInterpolation::Linear) {
            // With both tangents of a segment equal to its slope, the cubic reduces to a straight
            // line.
            key.inTangent = i > 0 ? slope(i - 1, i) : 0.0f;
            key.outTangent = i < last ? slope(i, i + 1) : 0.0f;
        } else if (i > 0 && i < last) {
            // The slope runs between the two neighbours: for (0,0), (1,2) and (4,3) the middle key
            // gets 3 / 4 = 0.75. End keys keep their zero tangents.
            key.inTangent = key.outTangent = slope(i - 1, i + 1);
        }
        keys.push_back(key);
    }
    return AnimationCurve(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float time0, float value0, float time1, float value1) {
    return Through({{time0, value0}, {time1, value1}}, CurveInterpolation::Linear);
}

// Both points are ends, so both tangents are zero and the result is an S-curve: from 0 to 1, a
// quarter of the way gives 0.15625.
AnimationCurve AnimationCurve::EaseInOut(float time0, float value0, float time1, float value1) {
    return Through({{time0, value0}, {time1, value1}}, CurveInterpolation::Smooth);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    if (time <= _keys.front().time) {
        return _keys.front().value;
    }
    if (time >= _keys.back().time) {
        return _keys.back().value;
    }
    // The checks above leave a time strictly between the end keys, so there is a key on either
    // side and `span` is above zero.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    const float u = (time - a.time) / span;
    const float u2 = u * u;
    const float u3 = u2 * u;
    // Tangents are slopes per unit of time while u runs from 0 to 1, hence the factor `span`.
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * span * a.outTangent +
           (-2 * u3 + 3 * u2) * b.value + (u3 - u2) * span * b.inTangent;
}

// Without keys the fraction comes back unchanged, as a linear ease. With keys from 2 to 6, a t of
// 0.25 evaluates time 3; a t outside 0..1 gets the end values.
float AnimationCurve::EvaluateNormalized(float t) const {
    if (_keys.empty()) {
        return t;
    }
    const float start = _keys.front().time;
    return Evaluate(start + (_keys.back().time - start) * t);
}

} // namespace engine::tween
