#pragma once

#include "platform/DateTime.hpp"
#include "platform/PlatformLog.hpp"

#include <mutex>

namespace platform {

// The platform layer's own hooks of a run: where its log lines go and what DateTime::UtcNow
// reads. The platform includes nothing above it, so it keeps them apart from the engine's
// context; the composition root (or a test fixture) owns one.
//
// Making one installs it as the current one; destroying it restores the one it covered, so
// they must go in the reverse order of their making. Without one the sink is stderr and the
// clock is the system's. Safe to read from any thread while it lives.
class PlatformContext {
public:
    PlatformContext();
    PlatformContext(const PlatformContext&) = delete;
    PlatformContext& operator=(const PlatformContext&) = delete;
    ~PlatformContext();

    // Null when nothing made one.
    static PlatformContext* Current();

private:
    friend void SetLogSink(LogSink sink);
    friend void Log(LogLevel level, std::string_view message);
    friend void SetClockForTesting(UtcClock clock);
    friend DateTime DateTime::UtcNow();

    PlatformContext* _below;
    std::mutex _sinkMutex;
    LogSink _sink; // guarded by _sinkMutex
    std::mutex _clockMutex;
    UtcClock _clock; // guarded by _clockMutex
};

} // namespace platform
