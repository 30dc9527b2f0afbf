#pragma once

#include "engine/Math.hpp"
#include "engine/tween/ValueTween.hpp"

#include <vector>

namespace engine::tween {

// Moves along straight segments from the start value through the waypoints at a
// constant speed; the ease shapes progress along the whole length.
class PathTween final : public ValueTween<Vector3> {
public:
    PathTween(std::int64_t createdFrame, Easing easing, double duration, Getter getter, Setter setter,
              std::vector<Vector3> waypoints);

private:
    void Startup() override;
    Vector3 ValueAt(float t) const override;

    std::vector<Vector3> _waypoints;
    std::vector<Vector3> _points;  // start, then the waypoints
    std::vector<float> _distances; // from the start to each point
};

} // namespace engine::tween
