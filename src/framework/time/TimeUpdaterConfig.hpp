#pragma once

class CloudTimeSystem;

// What the time updater reads the server clock from. One per run, wired by the
// composition root; without a server-time service the device clock is used.
class TimeUpdaterConfig {
public:
    static TimeUpdaterConfig& Shared() {
        static TimeUpdaterConfig config;
        return config;
    }

    const CloudTimeSystem* CloudTime() const { return _cloudTimeSystem; }
    void SetCloudTimeSystem(const CloudTimeSystem* cloudTimeSystem) { _cloudTimeSystem = cloudTimeSystem; }

private:
    const CloudTimeSystem* _cloudTimeSystem = nullptr;
};
