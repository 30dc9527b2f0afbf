#pragma once

#include "engine/Math.hpp"
#include "engine/tween/ValueTween.hpp"

#include <vector>

namespace engine {
class Random;
}

namespace engine::tween {

// Visits offsets from the start value one after another, in equal slices of the
// duration, each slice eased on its own; the last offset is zero, so the value ends
// where it began. Punches and shakes are made of these.
class WaypointTween final : public ValueTween<Vector3> {
public:
    WaypointTween(std::int64_t createdFrame, Easing easing, double duration, Getter getter, Setter setter,
                  std::vector<Vector3> offsets);

    // Rounds every component of the value to whole units.
    void SetSnapping(bool snapping) { _snapping = snapping; }

    // A push towards `punch` that swings back and forth, fading: about `vibrato` swings a
    // second; `elasticity` (0..1) is how far each swing goes past the start.
    static std::vector<Vector3> PunchOffsets(Vector3 punch, float duration, int vibrato, float elasticity);
    // Jumps in the plane, each roughly opposite the last (within `randomness` degrees),
    // about `vibrato` a second, shrinking to nothing when `fadeOut`.
    static std::vector<Vector3> ShakeOffsets(Vector3 strength, float duration, int vibrato, float randomness,
                                             bool fadeOut, Random& random);

private:
    Vector3 ValueAt(float t) const override;

    std::vector<Vector3> _offsets;
    bool _snapping = false;
};

} // namespace engine::tween
