#pragma once

#include "framework/logging/LogLevel.hpp"

#include <string_view>

// One log channel as the developer tools see it: its name, and a way to open it at a level.
class ILogger {
public:
    virtual ~ILogger() = default;

    virtual std::string_view GetChannel() const = 0;
    virtual void SetLogLevel(LogLevel level) = 0;
};
