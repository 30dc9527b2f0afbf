#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogSeverity { Debug, Info, Warning, Error };

// The engine's own diagnostic output. The game's logging replaces the sink at start-up;
// until then, and without any context, lines go to stderr. Safe to call from any thread.
// The sink lives in the current context (engine/Context.hpp): the one that was current
// when it was first set, so it goes with the composition root that set it.
using LogSink = std::function<void(LogSeverity, std::string_view)>;

void SetLogSink(LogSink sink);
void LogMessage(LogSeverity severity, std::string_view message);

// Call inside a catch block: "what: <the exception's message>", or just `what` when the
// exception is no std::exception.
std::string DescribeCurrentException(std::string_view what);

} // namespace engine
