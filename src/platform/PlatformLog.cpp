/*
 * Hands a message to the sink of the current context, or writes it to stderr when there is no
 * context or its sink is empty. Setting and calling the sink take the same mutex of the context,
 * so a sink is not replaced while it runs.
 */
#include "platform/PlatformLog.hpp"

#include "platform/PlatformContext.hpp"

#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

namespace {

void WriteToStderr(LogLevel level, std::string_view message) {
    std::string line = "[PLATFORM] ";
    line += ToString(level);
    line += ": ";
    line += message;
    line += '\n';
    // One write of the finished line, newline included, keeps it whole when several threads log at
    // once.
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    // Reached only by a number cast to LogLevel that is none of the enumerators.
    return "unknown";
}

void SetLogSink(LogSink sink) {
    PlatformContext* context = PlatformContext::Current();
    if (context == nullptr) {
        throw std::logic_error("platform::SetLogSink needs a platform::PlatformContext: make one first");
    }
    const std::lock_guard lock(context->_sinkMutex);
    context->_sink = std::move(sink);
}

void Log(LogLevel level, std::string_view message) {
    if (PlatformContext* context = PlatformContext::Current()) {
        const std::lock_guard lock(context->_sinkMutex);
        if (context->_sink) {
            context->_sink(level, message);
            return;
        }
    }
    WriteToStderr(level, message);
}

} // namespace platform
