/*
 * Sends one line of each platform level through the route that LogRouting::Install sets up and
 * reads them back from the engine's log. Each line must keep its severity and gain the "[PLATFORM]
 * " tag.
 */
#include "framework/logging/LogRouting.hpp"

#include "engine/Context.hpp"
#include "platform/PlatformContext.hpp"
#include "platform/PlatformLog.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

class LogRoutingTest : public ::testing::Test {
protected:
    // The installed sink is not tied to this fixture, so it is replaced by an empty one to keep
    // later tests from logging through it.
    void TearDown() override { platform::SetLogSink({}); }

    engine::Context context;
    platform::PlatformContext platformContext;
    LogCapture capture;
};

TEST_F(LogRoutingTest, PlatformLinesEndInTheEnginesDebugLog) {
    LogRouting::Install();
    platform::Log(platform::LogLevel::Debug, "d");
    platform::Log(platform::LogLevel::Info, "i");
    platform::Log(platform::LogLevel::Warning, "w");
    platform::Log(platform::LogLevel::Error, "e");

    using enum engine::LogSeverity;
    EXPECT_EQ(capture.TakeLines(), (std::vector<LoggedLine>{{Debug, "[PLATFORM] d"},
                                                            {Info, "[PLATFORM] i"},
                                                            {Warning, "[PLATFORM] w"},
                                                            {Error, "[PLATFORM] e"}}));
}

} // namespace
