#pragma once

// What the time updater ticks once per second.
class ITimerUpdater {
public:
    virtual ~ITimerUpdater() = default;
    virtual void Update() = 0;
};
