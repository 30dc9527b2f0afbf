#include "platform/PlatformLog.hpp"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace platform {

namespace {

std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

LogSink& CurrentSink() {
    static LogSink sink;
    return sink;
}

void WriteToStderr(LogLevel level, std::string_view message) {
    std::string line = "[PLATFORM] ";
    line += ToString(level);
    line += ": ";
    line += message;
    line += '\n';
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
    return "unknown";
}

void SetLogSink(LogSink sink) {
    std::lock_guard lock(SinkMutex());
    CurrentSink() = std::move(sink);
}

void Log(LogLevel level, std::string_view message) {
    std::lock_guard lock(SinkMutex());
    if (CurrentSink()) {
        CurrentSink()(level, message);
    } else {
        WriteToStderr(level, message);
    }
}

} // namespace platform
