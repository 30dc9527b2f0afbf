/*
 * Works out the offsets of punches and shakes up front, then plays them back around the start
 * value. The two static functions build the list, the constructor makes sure it closes with zero,
 * and ValueAt finds the two neighbouring offsets for the current progress and blends between them.
 */
#include "engine/tween/WaypointTween.hpp"

#include "engine/Random.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::tween {
namespace {

// Vibrato 10 over 0.5 seconds gives 5. The minimum of 2 keeps the divisor in Decay above zero for
// very short tweens.
int WaypointCount(float duration, int vibrato) {
    return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
}

// Linear decay from 1 at the first waypoint to 0 at the last.
float Decay(int index, int count) {
    return static_cast<float>(count - 1 - index) / static_cast<float>(count - 1);
}

} // namespace

WaypointTween::WaypointTween(std::int64_t createdFrame, Easing easing, double duration, Getter getter,
                             Setter setter, std::vector<Vector3> offsets)
    : ValueTween(createdFrame, std::move(easing), duration, std::move(getter), std::move(setter), Vector3{}),
      _offsets(std::move(offsets)) {
    // ValueAt needs at least one offset, and the closing zero brings the value back to its start.
    if (_offsets.empty() || !(_offsets.back() == Vector3{})) {
        _offsets.emplace_back();
    }
}

std::vector<Vector3> WaypointTween::PunchOffsets(Vector3 punch, float duration, int vibrato,
                                                 float elasticity) {
    const int count = WaypointCount(duration, vibrato);
    const float elastic = std::clamp(elasticity, 0.0f, 1.0f);
    std::vector<Vector3> offsets;
    offsets.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // A punch of 1 with elasticity 0.5 and 5 waypoints gives 1, -0.375, 0.5, -0.125 and 0.
        const float swing = i % 2 == 0 ? 1.0f : -elastic;
        offsets.push_back(punch * (Decay(i, count) * swing));
    }
    return offsets;
}

std::vector<Vector3> WaypointTween::ShakeOffsets(Vector3 strength, float duration, int vibrato,
                                                 float randomness, bool fadeOut, Random& random) {
    const int count = WaypointCount(duration, vibrato);
    const float spread = std::clamp(randomness, 0.0f, 180.0f);
    std::vector<Vector3> offsets;
    offsets.reserve(static_cast<std::size_t>(count));
    float angle = random.Range(0.0f, 360.0f);
    for (int i = 0; i < count; ++i) {
        // Even without fading the last size is 0, so the shake ends at its start.
        const float size = fadeOut ? Decay(i, count) : (i == count - 1 ? 0.0f : 1.0f);
        const float radians = angle * std::numbers::pi_v<float> / 180.0f;
        offsets.push_back(
            {std::cos(radians) * strength.x * size, std::sin(radians) * strength.y * size, 0.0f});
        // From 30 degrees with randomness 90, the next direction lies between 120 and 300.
        angle += 180.0f + random.Range(-spread, spread);
    }
    return offsets;
}

Vector3 WaypointTween::ValueAt(float t) const {
    const int count = static_cast<int>(_offsets.size());
    const float scaled = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(count);
    // With 5 offsets, t 0.5 scales to 2.5: index 2, half way (before easing) from offset 1 to
    // offset 2. At t 1 the index would be 5, past the end; held at 4, it leaves a slice progress
    // of 1 and lands on the last offset.
    const int index = std::min(static_cast<int>(scaled), count - 1);
    const Vector3 from = index == 0 ? Vector3{} : _offsets[static_cast<std::size_t>(index - 1)];
    const Vector3 to = _offsets[static_cast<std::size_t>(index)];
    const float eased = GetEasing().Apply(scaled - static_cast<float>(index));
    const Vector3 value = Start() + Vector3::Lerp(from, to, eased);
    if (_snapping) {
        return {std::round(value.x), std::round(value.y), std::round(value.z)};
    }
    return value;
}

} // namespace engine::tween
