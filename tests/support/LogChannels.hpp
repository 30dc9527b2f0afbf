#pragma once

#include "engine/Context.hpp"
#include "framework/logging/LogLevel.hpp"
#include "framework/logging/LogUtils.hpp"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Opens log channels while it lives and closes them after. Channel levels live in the
// current context; a test without one gets a context of this object's own.
// Declare it before a LogCapture, so that the notes of the opening stay out of the capture.
class OpenLogChannels {
public:
    explicit OpenLogChannels(std::initializer_list<std::string_view> channels, LogLevel level = LogLevel::All)
        : _ownContext(engine::Context::Current() == nullptr ? std::make_unique<engine::Context>() : nullptr),
          _channels(channels.begin(), channels.end()) {
        for (const std::string& channel : _channels) {
            LogUtils::SetChannelLogLevel(channel, level);
        }
    }
    ~OpenLogChannels() {
        for (const std::string& channel : _channels) {
            LogUtils::SetChannelLogLevel(channel, LogLevel::None);
        }
    }
    OpenLogChannels(const OpenLogChannels&) = delete;
    OpenLogChannels& operator=(const OpenLogChannels&) = delete;

private:
    std::unique_ptr<engine::Context> _ownContext;
    std::vector<std::string> _channels;
};
