#pragma once

#include "engine/Math.hpp"
#include "engine/tween/ValueTween.hpp"

#include <cmath>

namespace engine::tween {

// Fast takes the short way round to the end angles (at most 180° per axis);
// FastBeyond360 goes exactly the angles asked for, whole turns included.
enum class RotateMode { Fast, FastBeyond360 };

// A tween of Euler angles in degrees.
class RotationTween final : public ValueTween<Vector3> {
public:
    RotationTween(std::int64_t createdFrame, Easing easing, double duration, Getter getter, Setter setter,
                  Vector3 endAngles, RotateMode mode)
        : ValueTween(createdFrame, std::move(easing), duration, std::move(getter), std::move(setter),
                     endAngles),
          _mode(mode) {}

private:
    void Startup() override {
        ValueTween::Startup();
        if (_mode == RotateMode::Fast && !Relative()) {
            const Vector3 start = Start();
            const Vector3 delta = End() - start;
            SetEnds(start, start + Vector3{Shortest(delta.x), Shortest(delta.y), Shortest(delta.z)});
        }
    }

    static float Shortest(float degrees) { return std::remainder(degrees, 360.0f); }

    RotateMode _mode;
};

} // namespace engine::tween
