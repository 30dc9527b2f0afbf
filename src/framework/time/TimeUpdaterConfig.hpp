#pragma once

#include "engine/Context.hpp"

class CloudTimeSystem;

// What the time updater reads the server clock from. One per context, wired by the
// composition root; without a server-time service the device clock is used.
class TimeUpdaterConfig {
public:
    static TimeUpdaterConfig& Shared() { return engine::ContextSlot<TimeUpdaterConfig>(); }

    const CloudTimeSystem* CloudTime() const { return _cloudTimeSystem; }
    void SetCloudTimeSystem(const CloudTimeSystem* cloudTimeSystem) { _cloudTimeSystem = cloudTimeSystem; }

private:
    const CloudTimeSystem* _cloudTimeSystem = nullptr;
};
