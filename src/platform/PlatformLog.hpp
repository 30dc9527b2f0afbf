#pragma once

#include <functional>
#include <string_view>

namespace platform {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

std::string_view ToString(LogLevel level);

// Where the platform layer's own messages go. The default sink writes one line per
// message to stderr ("[PLATFORM] warning: ..."). The composition root points it at the
// game's logging; tests capture it. Passing an empty function restores the default. The
// sink belongs to the current PlatformContext; setting one without a context throws.
// Messages never carry secrets: no preference values, no crypto keys, no setting values.
using LogSink = std::function<void(LogLevel, std::string_view)>;
void SetLogSink(LogSink sink);

// Sends one message to the current sink. Safe to call from any thread; the sink is
// called under a lock, so it must not call SetLogSink or Log itself.
void Log(LogLevel level, std::string_view message);

} // namespace platform
