#pragma once

#include "engine/Context.hpp"
#include "engine/Log.hpp"

#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

struct LoggedLine {
    engine::LogSeverity severity;
    std::string text;

    bool operator==(const LoggedLine&) const = default;
    friend void PrintTo(const LoggedLine& line, std::ostream* out) {
        *out << "{severity " << static_cast<int>(line.severity) << ", \"" << line.text << "\"}";
    }
};

// Takes over the engine's debug log while it lives: every line written there, from any thread.
// The sink lives in the current context; a test without one gets a context of its own here.
class LogCapture {
public:
    LogCapture() {
        engine::SetLogSink([this](engine::LogSeverity severity, std::string_view text) {
            std::lock_guard lock(_mutex);
            _lines.push_back({severity, std::string(text)});
        });
    }
    ~LogCapture() { engine::SetLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LoggedLine> TakeLines() {
        std::lock_guard lock(_mutex);
        return std::exchange(_lines, {});
    }

private:
    std::unique_ptr<engine::Context> _ownContext =
        engine::Context::Current() == nullptr ? std::make_unique<engine::Context>() : nullptr;
    std::mutex _mutex;
    std::vector<LoggedLine> _lines;
};

inline LoggedLine InfoLine(std::string text) {
    return {engine::LogSeverity::Info, std::move(text)};
}
inline LoggedLine WarningLine(std::string text) {
    return {engine::LogSeverity::Warning, std::move(text)};
}
inline LoggedLine ErrorLine(std::string text) {
    return {engine::LogSeverity::Error, std::move(text)};
}
