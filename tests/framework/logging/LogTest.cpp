/*
 * Checks where a line given to Log ends up: in the engine log, in crash reporting, or in both. The
 * two outputs are decided separately: the threshold governs printing, while an attached service
 * and a flag govern the copies. Log keeps these settings in static state, so the fixture restores
 * them after each test.
 */
#include "framework/logging/Log.hpp"

#include "engine/Context.hpp"
#include "platform/CrashReportingService.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

class LogTest : public ::testing::Test {
protected:
    engine::Context context;
    // The service is a member of this fixture, so Log must let go of it before the fixture is
    // destroyed.
    void TearDown() override {
        Log::SetLogLevel(1);
        Log::SetLogCrashlytics(false);
        Log::SetCrashReporting(nullptr);
    }

    // Both calls are needed: a service with the flag off receives nothing.
    void EnableCopies() {
        Log::SetCrashReporting(&crashReporting);
        Log::SetLogCrashlytics(true);
    }

    LogCapture capture;
    platform::LocalCrashReportingService crashReporting;
};

enum class Kind { Message, Warning, Error };

// One call to Log and its outcome; an empty printed means that no line may appear.
struct ThresholdCase {
    int threshold;
    Kind kind;
    int level;
    std::optional<LoggedLine> printed;
};

// A line passes when threshold <= level: 2 against 2 prints, 3 against 2 does not. Errors get no
// exemption, as threshold 1 hides an error at level 0. An empty prefix still leaves its separator,
// hence ": m".
TEST_F(LogTest, ALineIsPrintedWhenTheThresholdIsAtMostItsLevel) {
    const std::vector<ThresholdCase> cases = {
        {1, Kind::Error, 0, std::nullopt},      {0, Kind::Error, 0, ErrorLine(": m")},
        {2, Kind::Message, 2, InfoLine(": m")}, {2, Kind::Warning, 5, WarningLine(": m")},
        {3, Kind::Warning, 2, std::nullopt},    {-1, Kind::Message, -1, InfoLine(": m")},
    };
    for (const ThresholdCase& c : cases) {
        Log::SetLogLevel(c.threshold);
        switch (c.kind) {
        case Kind::Message:
            Log::Message("m", "", c.level);
            break;
        case Kind::Warning:
            Log::Warning("m", "", c.level);
            break;
        case Kind::Error:
            Log::Error("m", "", c.level);
            break;
        }
        // Taking the lines also empties the capture, so each case sees its own output alone.
        EXPECT_EQ(capture.TakeLines(), c.printed ? std::vector{*c.printed} : std::vector<LoggedLine>{})
            << "threshold " << c.threshold << ", level " << c.level;
    }
    // The last case set -1, which shows that a negative threshold is stored as given and not
    // raised to 0.
    EXPECT_EQ(Log::LogLevel(), -1);
}

TEST_F(LogTest, ThePrefixLeadsTheLineAndFormattedMessagesTakeArguments) {
    Log::SetLogLevel(0);
    Log::Warning("[Shop] - no pack", "Store", 0);
    Log::Message("{0} + {1}", "Sum", 0, 2, 0.5);
    // One argument is supplied, so index 3 does not exist. The call must not throw; the failure
    // turns into an error line that quotes the prefixed format and the arguments.
    Log::Message("{3}", "Bad", 0, 1);
    Log::TemporaryCode(0);

    const std::vector<LoggedLine> lines = capture.TakeLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], WarningLine("Store: [Shop] - no pack"));
    EXPECT_EQ(lines[1], InfoLine("Sum: 2 + 0.5"));
    EXPECT_EQ(lines[2].severity, engine::LogSeverity::Error);
    // Only the start is compared, which leaves the wording of the exception's own message free.
    EXPECT_TRUE(lines[2].text.starts_with("Message() - ExceptionCaught when attempting to log a message. "
                                          "Format:Bad: {3} Args:1\nException Message: "))
        << lines[2].text;
    EXPECT_EQ(lines[3], InfoLine(": This feature is still Work in Progress!"));
}

TEST_F(LogTest, CrashReportingGetsEveryPlainLineWhileCopiesAreOn) {
    // No service is attached yet, so this call also shows that logging works without one.
    Log::Error("before", "P", 5);
    Log::SetCrashReporting(&crashReporting);
    Log::Message("flag still off", "P", 5);
    EXPECT_TRUE(crashReporting.LogLines().empty());

    EnableCopies();
    // Level 0 is too low to be printed, yet the copy is still sent, because copies ignore the
    // threshold.
    Log::Message("below the threshold", "P", 0);
    Log::Warning("w", "P", 5);
    Log::Error("e", "", 5);
    // A message with format arguments is not copied, so three lines are expected below, not four.
    Log::Message("formatted {0}", "P", 5, 1);
    EXPECT_EQ(crashReporting.LogLines(), (std::vector<std::string>{"P: below the threshold", "P: w", ": e"}));

    Log::SetLogCrashlytics(false);
    Log::Error("after", "P", 5);
    EXPECT_EQ(crashReporting.LogLines().size(), 3u);
}

TEST_F(LogTest, ExceptionsAreRecordedWhileCopiesAreOnAndPrintedUnderTheThreshold) {
    const std::out_of_range failure("index 9");
    Log::Exception(failure, "Grid", 5);
    // The exception's type is named without its std:: qualifier.
    EXPECT_EQ(capture.TakeLines(), std::vector{ErrorLine("Grid: out_of_range: index 9")});

    EnableCopies();
    // At level 0 nothing is printed, but the service still records the exception, with type and
    // message kept apart.
    Log::Exception(failure, "Grid", 0);
    EXPECT_TRUE(capture.TakeLines().empty());
    ASSERT_EQ(crashReporting.Exceptions().size(), 1u);
    EXPECT_EQ(crashReporting.Exceptions()[0].type, "out_of_range");
    EXPECT_EQ(crashReporting.Exceptions()[0].message, "index 9");
}

} // namespace
