/*
 * Forwards each timing query and setting to the engine that Engine::Current() returns. With no
 * current engine, times and the frame count read 0, the time scale 1 and the target frame rate -1.
 */
#include "engine/Time.hpp"

#include "engine/Engine.hpp"

namespace engine {

double Time::DeltaTime() {
    return Engine::Current() ? Engine::Current()->DeltaTime() : 0.0;
}
double Time::UnscaledDeltaTime() {
    return Engine::Current() ? Engine::Current()->UnscaledDeltaTime() : 0.0;
}
double Time::GetTime() {
    return Engine::Current() ? Engine::Current()->Time() : 0.0;
}
double Time::UnscaledTime() {
    return Engine::Current() ? Engine::Current()->UnscaledTime() : 0.0;
}
double Time::RealtimeSinceStartup() {
    return Engine::Current() ? Engine::Current()->RealtimeSinceStartup() : 0.0;
}
// Stays 0 without an engine, so Scheduler::Due, which needs a later frame, holds back calls
// scheduled then.
std::int64_t Time::FrameCount() {
    return Engine::Current() ? Engine::Current()->FrameCount() : 0;
}
double Time::TimeScale() {
    return Engine::Current() ? Engine::Current()->TimeScale() : 1.0;
}
// Without a current engine the value is dropped, not kept for one created later.
void Time::SetTimeScale(double scale) {
    if (Engine::Current()) {
        Engine::Current()->SetTimeScale(scale);
    }
}
int Time::TargetFrameRate() {
    return Engine::Current() ? Engine::Current()->TargetFrameRate() : -1;
}
void Time::SetTargetFrameRate(int framesPerSecond) {
    if (Engine::Current()) {
        Engine::Current()->SetTargetFrameRate(framesPerSecond);
    }
}

} // namespace engine
