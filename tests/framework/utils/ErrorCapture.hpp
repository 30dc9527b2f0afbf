#pragma once

#include "engine/Context.hpp"
#include "engine/Log.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/logging/LogUtils.hpp"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

// Collects the error texts that the helpers report on their channel during one test, without
// the channel's tag, and closes the channel and restores the default sink after it.
class ErrorCapture : public ::testing::Test {
protected:
    void SetUp() override {
        LogUtils::SetChannelLogLevel(CoreLogger::kChannel, LogLevel::Error);
        engine::SetLogSink([this](engine::LogSeverity severity, std::string_view line) {
            constexpr std::string_view kTag = "[CORE] ";
            if (severity == engine::LogSeverity::Error && line.starts_with(kTag)) {
                errors.emplace_back(line.substr(kTag.size()));
            }
        });
    }
    void TearDown() override {
        engine::SetLogSink({});
        LogUtils::SetChannelLogLevel(CoreLogger::kChannel, LogLevel::None);
    }

    std::vector<std::string> errors;

private:
    // The channel's level and the sink live in a context; these helpers run without an engine.
    engine::Context _context;
};
