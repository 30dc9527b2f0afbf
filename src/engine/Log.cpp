#include "engine/Log.hpp"

#include "engine/Context.hpp"

#include <exception>
#include <iostream>
#include <mutex>

namespace engine {
namespace {

// The sink of a context; its lock serialises the lines of all threads.
struct LogSinkSlot {
    std::mutex mutex;
    LogSink sink;
};

const char* SeverityName(LogSeverity severity) {
    switch (severity) {
    case LogSeverity::Debug:
        return "debug";
    case LogSeverity::Info:
        return "info";
    case LogSeverity::Warning:
        return "warning";
    case LogSeverity::Error:
        return "error";
    }
    return "?";
}

void WriteToStderr(LogSeverity severity, std::string_view message) {
    // Only keeps lines of different threads from interleaving; it holds no state of a run.
    static std::mutex stderrMutex;
    const std::lock_guard lock(stderrMutex);
    std::cerr << "[engine " << SeverityName(severity) << "] " << message << '\n';
}

} // namespace

void SetLogSink(LogSink sink) {
    LogSinkSlot& slot = ContextSlot<LogSinkSlot>();
    const std::lock_guard lock(slot.mutex);
    slot.sink = std::move(sink);
}

void LogMessage(LogSeverity severity, std::string_view message) {
    if (LogSinkSlot* slot = FindContextSlot<LogSinkSlot>()) {
        const std::lock_guard lock(slot->mutex);
        if (slot->sink) {
            slot->sink(severity, message);
            return;
        }
    }
    WriteToStderr(severity, message);
}

std::string DescribeCurrentException(std::string_view what) {
    std::string text(what);
    try {
        throw;
    } catch (const std::exception& e) {
        text += ": ";
        text += e.what();
    } catch (...) { // NOLINT(bugprone-empty-catch): nothing more to say about it
    }
    return text;
}

} // namespace engine
