/*
 * Turns the platform log into something a test can query. A LogCapture installs a sink that
 * appends each message it receives to a list, and its destructor installs an empty sink, so it
 * must be created before the code whose messages are checked. The sink and the query methods take
 * one mutex, so a message may arrive from another thread during a query.
 */
#pragma once

// Shared helpers of the platform store tests: a temporary folder per test and a capture
// of the platform log.

#include "platform/PlatformContext.hpp"
#include "platform/PlatformLog.hpp"
#include "support/TempFolder.hpp"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace platform::testing {

using TempFolder = testsupport::TempFolder;

class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    // Captures into a platform context of its own.
    LogCapture() {
        SetLogSink([this](LogLevel level, std::string_view text) {
            std::lock_guard lock(_mutex);
            _lines.push_back({level, std::string(text)});
        });
    }
    // Runs before the members are destroyed, so the sink is replaced while the mutex and list it
    // uses still exist.
    ~LogCapture() { SetLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const {
        std::lock_guard lock(_mutex);
        return _lines;
    }
    // An empty text is found at position 0 of every line, so leaving it out counts the whole
    // level.
    std::size_t Count(LogLevel level, const std::string& containing = {}) const {
        std::lock_guard lock(_mutex);
        std::size_t n = 0;
        for (const auto& line : _lines) {
            n += line.level == level && line.text.find(containing) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    bool Contains(const std::string& text) const {
        std::lock_guard lock(_mutex);
        for (const auto& line : _lines) {
            if (line.text.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    void Clear() {
        std::lock_guard lock(_mutex);
        _lines.clear();
    }

private:
    PlatformContext _context;
    mutable std::mutex _mutex;
    std::vector<Line> _lines;
};

} // namespace platform::testing
