#pragma once

#include <cstdint>

namespace engine {

// Frame timing of the running engine. Scaled values follow the time scale; unscaled
// ones do not; realtimeSinceStartup reads the clock live and includes paused time.
class Time {
public:
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;
    // Frame times add up in binary fractions; a wait of 0.5 s at 60 fps must end on the
    // thirtieth frame, not one later because of rounding. Every "has this time come" test
    // allows this much.
    static constexpr double kTimeEpsilon = 1e-7;

    static double DeltaTime();
    static double UnscaledDeltaTime();
    static double GetTime();
    static double UnscaledTime();
    static double RealtimeSinceStartup();
    static std::int64_t FrameCount();
    static double TimeScale();
    static void SetTimeScale(double scale);
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

} // namespace engine
