#pragma once

#include "engine/Time.hpp"

// Seconds of real time since its last start; until the first start, since start-up (what
// the bus reports then), though nothing has been watched yet: rules about "recently
// watched" ask Started() first.
class KT_Timer {
public:
    void Restart() {
        _startedAt = engine::Time::RealtimeSinceStartup();
        _started = true;
    }
    bool Started() const { return _started; }
    float TimePassed() const { return static_cast<float>(engine::Time::RealtimeSinceStartup() - _startedAt); }

private:
    double _startedAt = 0.0;
    bool _started = false;
};
