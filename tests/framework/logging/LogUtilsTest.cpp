/*
 * Follows log lines from the channel calls and logger classes through the level check and
 * formatting to the captured engine log. A line shows up when its channel has been opened at a
 * level that the line reaches; the channel name is then upper-cased in brackets ahead of any
 * sub-channels and the text. Failed formats and exceptions become error lines under the same
 * check. The last fixture covers the deferred calls, which leave the writing to a later frame on
 * the main thread.
 */
#include "framework/logging/LogUtils.hpp"

#include "framework/LoggersDispatcher.hpp"
#include "framework/logging/CompositeFormat.hpp"
#include "framework/logging/LogChannel.hpp"
#include "support/EngineFixture.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Channel levels live for the whole run, so each test opens channels of its own.
class LogUtilsTest : public ::testing::Test {
protected:
    // Setting a level writes a line of its own, so that line is discarded here to keep it out of
    // the test's expectations.
    void Open(std::string_view channel, LogLevel level) {
        LogUtils::SetChannelLogLevel(channel, level);
        TakeLines();
    }
    std::vector<LoggedLine> TakeLines() { return capture.TakeLines(); }

    LogCapture capture;
};

// An empty registered means the channel is never given a level. The message level is an int so
// that rows can pass numbers with no enumerator, and an empty printedAs means silence.
struct ChannelCase {
    std::optional<LogLevel> registered;
    int messageLevel;
    std::optional<engine::LogSeverity> printedAs;
};

// An unregistered channel is not the same as one set to None: 9 stays silent on the first, while 7
// gets through on the second and prints as Info. A message at None is dropped even on a channel
// open to All. Debug, Private and All have no severity of their own and come out as Info.
TEST_F(LogUtilsTest, ALineIsPrintedOnlyWhenItsLevelReachesTheChannelsLevel) {
    using enum engine::LogSeverity;
    const auto level = [](LogLevel value) { return static_cast<int>(value); };
    const std::vector<ChannelCase> cases = {
        {std::nullopt, level(LogLevel::Error), std::nullopt},
        {std::nullopt, 9, std::nullopt},
        {LogLevel::Warn, level(LogLevel::Info), std::nullopt},
        {LogLevel::Warn, level(LogLevel::Warn), Warning},
        {LogLevel::Warn, level(LogLevel::Error), Error},
        {LogLevel::Info, level(LogLevel::Info), Info},
        {LogLevel::Info, level(LogLevel::Debug), std::nullopt},
        {LogLevel::Debug, level(LogLevel::Debug), Info},
        {LogLevel::Debug, level(LogLevel::Private), std::nullopt},
        {LogLevel::Private, level(LogLevel::Private), Info},
        {LogLevel::Private, level(LogLevel::All), std::nullopt},
        {LogLevel::All, level(LogLevel::All), Info},
        {LogLevel::All, level(LogLevel::Private), Info},
        {LogLevel::All, level(LogLevel::None), std::nullopt},
        {LogLevel::None, level(LogLevel::Error), std::nullopt},
        {LogLevel::None, 7, Info},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const ChannelCase& c = cases[i];
        // Channel levels live for the whole run, so every case has a channel of its own.
        const std::string suffix = std::to_string(i);
        // Rows without a level skip this step, which leaves their channel unknown to LogUtils.
        if (c.registered) {
            Open("case" + suffix, *c.registered);
        }
        LogUtils::Log("case" + suffix, static_cast<LogLevel>(c.messageLevel), "m");
        // The channel is passed as "case0" but printed as "[CASE0] m".
        const std::vector<LoggedLine> expected =
            c.printedAs ? std::vector{LoggedLine{*c.printedAs, "[CASE" + suffix + "] m"}}
                        : std::vector<LoggedLine>{};
        EXPECT_EQ(TakeLines(), expected) << "case " << i;
    }
}

TEST_F(LogUtilsTest, RegistrationIsNotedAndCanBeChanged) {
    LogUtils::SetChannelLogLevel("Relevel", LogLevel::Warn);
    // The note keeps the channel's spelling as given, unlike the upper-case tag on ordinary lines.
    EXPECT_EQ(TakeLines(), std::vector{InfoLine("[SetChannelLogLevel] Relevel = Warn")});
    EXPECT_FALSE(LogUtils::ChannelLogLevelOpen(LogLevel::Info, "Relevel"));

    LogUtils::SetChannelLogLevel("Relevel", LogLevel::Info);
    EXPECT_TRUE(LogUtils::ChannelLogLevelOpen(LogLevel::Info, "Relevel"));
}

// Sub-channels share one pair of brackets, joined by a comma and a space; with none given, the
// brackets are left out too.
TEST_F(LogUtilsTest, SubChannelsStandBetweenChannelAndMessage) {
    TimeLogger::Logger().SetLogLevel(LogLevel::Debug);
    TakeLines();

    TimeLogger::Info("m", {"A", "B"});
    TimeLogger::Warn("m", {"A"});
    TimeLogger::Debug("m");
    EXPECT_EQ(TakeLines(),
              (std::vector{InfoLine("[TIME] [A, B] m"), WarningLine("[TIME] [A] m"), InfoLine("[TIME] m")}));
}

TEST_F(LogUtilsTest, ChannelClassesLogAtTheirLevelsAndHonourConditions) {
    HapticLogger::Logger().SetLogLevel(LogLevel::Debug);
    TakeLines();

    // Private is more detailed than Debug, so a channel at Debug drops it, and a true condition on
    // the next line does not override the level.
    HapticLogger::Private("secret");
    HapticLogger::PrivateIf(true, "secret");
    HapticLogger::InfoIf(false, "skipped");
    HapticLogger::DebugIf(true, "debug");
    HapticLogger::ErrorIf(true, "error");
    HapticLogger::WarnIf(false, "skipped");
    EXPECT_EQ(TakeLines(), (std::vector{InfoLine("[HAPTIC] debug"), ErrorLine("[HAPTIC] error")}));
}

TEST_F(LogUtilsTest, EveryChannelClassIsListedOnceForTheDeveloperTools) {
    const std::vector<std::string> names = LogUtils::GetLoggersName();
    // This number has to change whenever a logger class is added to or removed from the list.
    EXPECT_EQ(names.size(), 28u);
    // A set drops duplicates, so equal sizes prove that the names are unique.
    EXPECT_EQ(std::set(names.begin(), names.end()).size(), names.size());
    EXPECT_EQ(names.front(), "Ads");
    EXPECT_EQ(names.back(), "Zentrix");

    for (ILogger* logger : LogUtils::GetLoggers()) {
        if (logger->GetChannel() == "Storage") {
            // The listed pointers are the live loggers: a level set through one is what LogUtils
            // then checks for the channel of that name.
            logger->SetLogLevel(LogLevel::Error);
        }
    }
    EXPECT_TRUE(LogUtils::ChannelLogLevelOpen(LogLevel::Error, "Storage"));
}

TEST_F(LogUtilsTest, FormattedLinesTakeTheirArguments) {
    Open("Fmt", LogLevel::Info);
    LogUtils::LogFormat("Fmt", LogLevel::Warn, "{0} of {1} ({2})", 3, std::string("five"), true);
    // Doubled braces collapse to single ones even when no arguments are passed.
    LogUtils::LogFormat("Fmt", LogLevel::Info, "plain {{braces}}");
    LogUtils::LogFormatIf(false, "Fmt", LogLevel::Info, "skipped");
    LogUtils::LogFormat("Fmt", LogLevel::Debug, "closed {0}", 1);
    EXPECT_EQ(TakeLines(),
              (std::vector{WarningLine("[FMT] 3 of five (True)"), InfoLine("[FMT] plain {braces}")}));
}

TEST_F(LogUtilsTest, AFormatFailureBecomesAnErrorLineInsteadOfAnException) {
    Open("Fmt2", LogLevel::Debug);
    // The same format is first run directly to obtain the exception's text, so the expected line
    // below does not repeat its wording. The 7 is passed as "7" here because Format takes strings.
    std::string failure;
    try {
        CompositeFormat::Format("{0} {2}", std::vector<std::string>{"x", "7"});
    } catch (const std::invalid_argument& error) {
        failure = error.what();
    }
    ASSERT_FALSE(failure.empty());

    // Two arguments give indexes 0 and 1, so {2} fails. The line was sent at Info but is reported
    // as an error, with its original level named in the text.
    LogUtils::LogFormat("Fmt2", LogLevel::Info, "{0} {2}", "x", 7);
    EXPECT_EQ(TakeLines(),
              std::vector{ErrorLine("DispatchLogFormat() - ExceptionCaught when attempting to log a "
                                    "message. Channel[Fmt2] Level[Info] Format:{0} {2} Args:x, 7\n"
                                    "Exception Message: " +
                                    failure + "\n---\nStackTrace\n")});
}

TEST_F(LogUtilsTest, AFailedPrivateFormatStaysSilentWhilePrivateIsClosed) {
    // The failure line repeats the arguments, so it must obey the line's own level.
    Open("Fmt3", LogLevel::Debug);
    // Index 1 is out of range for a single argument, so this would produce a failure line if the
    // level check did not stop it.
    LogUtils::LogFormat("Fmt3", LogLevel::Private, "token {1}", "s3cr3t");
    EXPECT_TRUE(TakeLines().empty());
}

namespace Game::Store {
// Nested in namespaces so that the test can show the logged type name is the bare
// "PurchaseFailed".
struct PurchaseFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};
} // namespace Game::Store

TEST_F(LogUtilsTest, ExceptionsAreErrorLinesWithTypeMessageAndOptionalNote) {
    Open("Exc", LogLevel::Error);
    const Game::Store::PurchaseFailed failure("card declined");
    LogUtils::LogException("Exc", failure, "while buying");
    // Without a note the "DevMessage:" part disappears altogether, and the sub-channel comes
    // before the exception text.
    LogUtils::LogException("Exc", failure, std::nullopt, {"Shop"});
    EXPECT_EQ(TakeLines(),
              (std::vector{
                  ErrorLine("[EXC] Exception(PurchaseFailed) DevMessage:while buying Exception Message:card "
                            "declined\n---\nStackTrace\n"),
                  ErrorLine("[EXC] [Shop] Exception(PurchaseFailed) Exception Message:card declined\n---\n"
                            "StackTrace\n"),
              }));

    // At None even error lines are closed, and exceptions follow that rule.
    Open("Exc", LogLevel::None);
    IAPLogger::Exception(failure);
    LogUtils::LogException("Exc", failure);
    EXPECT_TRUE(TakeLines().empty());
}

// Relevelling "Race" changes an entry that the worker keeps reading, while the names "Race0" to
// "Race49" add new entries to the same store. How many worker lines get through depends on timing,
// so the test checks that each line is whole and not how many there are.
TEST_F(LogUtilsTest, WorkersReadChannelLevelsWhileTheMainThreadChangesThem) {
    Open("Race", LogLevel::Info);
    std::thread worker([] {
        for (int i = 0; i < 5000; ++i) {
            LogUtils::Log("Race", LogLevel::Info, "from worker");
        }
    });
    for (int i = 0; i < 2000; ++i) {
        LogUtils::SetChannelLogLevel("Race", i % 2 == 0 ? LogLevel::Error : LogLevel::Info);
        LogUtils::SetChannelLogLevel("Race" + std::to_string(i % 50), LogLevel::Info);
    }
    // The worker must have finished before the lines are taken, or some could arrive after the
    // check.
    worker.join();

    for (const LoggedLine& line : TakeLines()) {
        EXPECT_TRUE(line.text == "[RACE] from worker" || line.text.starts_with("[SetChannelLogLevel] Race"))
            << line.text;
    }
}

// Runs on an engine fixture because deferred lines need frames that can be stepped.
class LogOnMainThreadTest : public testsupport::EngineFixture {
protected:
    // The dispatcher has to exist before a worker thread logs, since deferred lines wait for it to
    // run them.
    void SetUp() override {
        LoggersDispatcher::EnsureInstanceExists();
        UILogger::Logger().SetLogLevel(LogLevel::Info);
        capture.TakeLines();
    }

    LogCapture capture;
};

TEST_F(LogOnMainThreadTest, LinesFromAnyThreadAreWrittenByTheMainThreadInALaterFrame) {
    std::thread worker([] {
        std::string subChannel = "Worker";
        // The text is a temporary and subChannel is overwritten right after the call, so the
        // waiting line needs its own copies of both.
        UILogger::WarnOnMainThread(std::string("from ") + "worker", {subChannel});
        subChannel = "changed";
        UILogger::DebugOnMainThread("below the channel level");
    });
    // Joining first puts the worker's line ahead of the main thread's, which makes the expected
    // order certain.
    worker.join();
    UILogger::InfoOnMainThread("from main");
    // Even the call made on the main thread is deferred, so nothing may be written before the
    // step.
    EXPECT_TRUE(capture.TakeLines().empty());

    Step();
    EXPECT_EQ(capture.TakeLines(),
              (std::vector{WarningLine("[UI] [Worker] from worker"), InfoLine("[UI] from main")}));
}

} // namespace
