#pragma once

#include "engine/Time.hpp"

// Seconds of real time since its last start; until the first start, since start-up.
class KT_Timer {
public:
    void Restart() { _startedAt = engine::Time::RealtimeSinceStartup(); }
    float TimePassed() const { return static_cast<float>(engine::Time::RealtimeSinceStartup() - _startedAt); }

private:
    double _startedAt = 0.0;
};
