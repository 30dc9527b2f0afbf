#include "engine/Log.hpp"

#include <exception>
#include <iostream>
#include <mutex>

namespace engine {
namespace {

std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

LogSink& Sink() {
    static LogSink sink;
    return sink;
}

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

} // namespace

void SetLogSink(LogSink sink) {
    std::lock_guard lock(SinkMutex());
    Sink() = std::move(sink);
}

void LogMessage(LogSeverity severity, std::string_view message) {
    std::lock_guard lock(SinkMutex());
    if (Sink()) {
        Sink()(severity, message);
        return;
    }
    std::cerr << "[engine " << SeverityName(severity) << "] " << message << '\n';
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
