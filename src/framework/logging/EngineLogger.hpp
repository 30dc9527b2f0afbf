#pragma once

#include "framework/logging/LogLevel.hpp"

#include <initializer_list>
#include <span>
#include <string_view>

// The sub-channel texts of one line. Call sites pass a braced list ({"Load", "Retry"}); the texts
// are only read during the call.
class SubChannels {
public:
    SubChannels() = default;
    SubChannels(std::initializer_list<std::string_view> names) : _names(names.begin(), names.size()) {}
    SubChannels(std::span<const std::string_view> names) : _names(names) {}

    std::span<const std::string_view> Names() const { return _names; }

private:
    std::span<const std::string_view> _names;
};

// Formats channel lines and writes them to the engine's debug log.
class EngineLogger {
public:
    // Writes "[CHANNEL] message", or "[CHANNEL] [A, B] message" with sub-channels. All to Info, and values
    // beyond None, become information lines; Warn a warning line, Error an error line; None prints nothing.
    void Log(std::string_view channel, LogLevel level, std::string_view message,
             SubChannels subChannels) const;
};
