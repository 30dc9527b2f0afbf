/*
 * Follows calls of the static analytics shortcuts over the command bus to the receivers behind
 * them: the analytics and crash services, a recorder of debugger commands and a subsystem that
 * writes calls to the log. Values must keep their types on the way, and a failure on the way must
 * end in a log line instead of an exception at the caller. The fixture sets up the usual
 * receivers; tests that need an empty bus reset it first.
 */
#include "framework/analytics/CustomAnalyticsShortcuts.hpp"

#include "AnalyticsFixture.hpp"
#include "analytics/KestrionAnalyticsSubsystem.hpp"
#include "framework/localization/LogExceptionParameters.hpp"
#include "framework/logging/LogChannel.hpp"
#include "support/LogChannels.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace Kestrion::Tallyworks::Analytics;
using analyticstest::Pairs;
using Kestrion::Packages::Subsystem::Analytics::CustomAnalyticsCommands;
using Kestrion::Packages::Subsystem::EventsDebugger::EventsDebuggerCommands;
using Values = std::vector<std::pair<std::string, platform::AnalyticsValue>>;

namespace {

class ShortcutsTest : public analyticstest::AnalyticsFixture {};

TEST_F(ShortcutsTest, EachShapeReachesTheServiceWithItsTypes) {
    struct Case {
        std::function<void()> send;
        Values expected;
    };
    // An int arrives widened to 64 bits, and 1 << 40 (1099511627776) shows that a wide value is
    // not cut to 32 bits on the way. A string literal has to arrive as text, not as a number.
    const std::vector<Case> cases = {
        {[] { CustomAnalyticsShortcuts::LogEvent("x"); }, {}},
        {[] { CustomAnalyticsShortcuts::LogEvent("x", "n", 5); }, {{"n", std::int64_t{5}}}},
        {[] { CustomAnalyticsShortcuts::LogEvent("x", "n", std::int64_t{1} << 40); },
         {{"n", std::int64_t{1} << 40}}},
        {[] { CustomAnalyticsShortcuts::LogEvent("x", "n", 0.5); }, {{"n", 0.5}}},
        {[] { CustomAnalyticsShortcuts::LogEvent("x", "n", "text"); }, {{"n", std::string("text")}}},
        {[] {
             CustomAnalyticsShortcuts::LogEvent(
                 "x", {Parameter("a", "t"), Parameter("b", 2), Parameter("c", 1.5)});
         },
         {{"a", std::string("t")}, {"b", std::int64_t{2}}, {"c", 1.5}}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        cases[i].send();
        // Events pile up over the loop, so case i leaves i + 1 of them. The assertion stops the
        // test before back() could be called on an empty list.
        ASSERT_EQ(analytics.Events().size(), i + 1) << "case " << i;
        EXPECT_EQ(analytics.Events().back().name, "x");
        EXPECT_EQ(Pairs(analytics.Events().back()), cases[i].expected) << "case " << i;
    }
}

TEST_F(ShortcutsTest, AParameterWhoseTypeAndValueDisagreeDropsTheEventWithoutReachingTheSender) {
    const OpenLogChannels analyticsChannel{"Analytics"};
    Parameter unknownType("a", 1);
    // The type tag is overwritten after construction, because the constructor derives a matching
    // one from the value. Here the tag is a bare 7; below, a text value is tagged as Long.
    unknownType.parameterType = static_cast<ParameterType>(7);
    Parameter mismatched("b", "text");
    mismatched.parameterType = ParameterType::Long;

    for (const Parameter& bad : {unknownType, mismatched}) {
        // The valid parameter comes first, so the empty event list at the end proves that one bad
        // parameter drops the whole event and not just itself.
        EXPECT_NO_THROW(CustomAnalyticsShortcuts::LogEvent("x", {Parameter("good", 1), bad}));
        EXPECT_TRUE(Logged(
            "[CustomAnalyticsShortcuts] LogEvent error: Exception: CustomAnalyticsCommands.LogEvent ?"));
    }
    EXPECT_TRUE(analytics.Events().empty());
}

TEST_F(ShortcutsTest, AThrowingReceiverStopsTheOthersButNotTheCaller) {
    const OpenLogChannels analyticsChannel{"Analytics"};
    AddThrowingReceiver(); // newest: runs first
    EXPECT_NO_THROW(CustomAnalyticsShortcuts::LogEvent("x"));
    EXPECT_NO_THROW(CustomAnalyticsShortcuts::SetUserProperty("p", "v"));
    // The fixture's analytics receiver was due after the throwing one, so the exception ended the
    // round before the event got to it.
    EXPECT_TRUE(analytics.Events().empty());
    EXPECT_TRUE(Logged("[CustomAnalyticsShortcuts] SetUserProperty error"));
}

TEST_F(ShortcutsTest, PropertiesExceptionsAndDebuggerCopies) {
    // The recorder has to be on the bus before the calls below. The reference is to a list that
    // grows with them, which is why it is read at the end.
    auto& debugger = Record<EventsDebuggerCommands>();
    CustomAnalyticsShortcuts::SetUserProperty("p", "v");
    // A property without a value is still passed on: it shows up as a second entry holding
    // nullopt.
    CustomAnalyticsShortcuts::SetUserProperty("q", std::nullopt);
    CustomAnalyticsShortcuts::LogEvent("e", "n", 3);
    CustomAnalyticsShortcuts::LogException(std::make_exception_ptr(std::runtime_error("boom")),
                                           "Place.Method");
    CustomAnalyticsShortcuts::LogException(std::make_exception_ptr(std::runtime_error("quiet")), "");

    ASSERT_EQ(analytics.UserProperties().size(), 2U);
    EXPECT_EQ(analytics.UserProperties()[0].value, "v");
    EXPECT_EQ(analytics.UserProperties()[1].value, std::nullopt);
    // Two exceptions but one log line: an empty place adds no line, while the exception itself is
    // still recorded.
    EXPECT_EQ(crash.LogLines(), std::vector<std::string>{"Place.Method"});
    ASSERT_EQ(crash.Exceptions().size(), 2U);
    EXPECT_EQ(crash.Exceptions()[0].type, "runtime_error");
    EXPECT_EQ(crash.Exceptions()[0].message, "boom");

    ASSERT_EQ(debugger.size(), 3U); // two properties and the event; exceptions have no copy
    // Copies are kept in call order, so index 2 is the event after properties p and q. The cast to
    // a reference throws if the debugger was sent another type.
    const auto& copy = std::any_cast<const EventsDebuggerEvent&>(debugger[2].second);
    EXPECT_EQ(copy.Name, "e");
    EXPECT_EQ(copy.Type, "Firebase");
    EXPECT_EQ(copy.Data.at("n"), platform::AnalyticsValue(std::int64_t{3}));
}

TEST_F(ShortcutsTest, TheServicesOwnParameterFormIsTakenAsItIs) {
    // Executed on the bus directly, without the shortcuts: this event already carries the
    // service's own name and value pairs, which must come out unchanged and in order.
    bus().Execute(
        CustomAnalyticsCommands::LogEvent,
        PlatformParametersEvent{"screen_change", {{"from", std::string("A")}, {"to", std::string("B")}}});
    CustomAnalyticsShortcuts::LogTextEvent("remote_config_fetch",
                                           {{"status", "failure"}, {"reason", "error"}});

    ASSERT_EQ(analytics.Events().size(), 2U);
    EXPECT_EQ(Pairs(analytics.Events()[0]), (Values{{"from", std::string("A")}, {"to", std::string("B")}}));
    EXPECT_EQ(Pairs(analytics.Events()[1]),
              (Values{{"status", std::string("failure")}, {"reason", std::string("error")}}));
}

TEST_F(ShortcutsTest, WithoutAnyReceiverNothingHappens) {
    // Resetting drops the receivers the fixture added, so the call below finds nobody to serve it
    // and must neither throw nor log.
    bus().ResetInstance();
    EXPECT_NO_THROW(CustomAnalyticsShortcuts::LogEvent("x"));
    EXPECT_TRUE(log.TakeLines().empty());
}

TEST_F(ShortcutsTest, TheDebugReceiverWritesCallsOnlyWhileAnalyticsLoggingIsOn) {
    bus().ResetInstance();
    bus().AddSystem<KestrionAnalyticsSubsystem>(); // channel closed: serves nothing
    CustomAnalyticsShortcuts::LogEvent("quiet");
    EXPECT_FALSE(Logged("quiet"));

    AnalyticsLogger::Logger().SetLogLevel(LogLevel::Debug);
    bus().AddSystem<KestrionAnalyticsSubsystem>();
    CustomAnalyticsShortcuts::LogEvent("x", {Parameter("a", 1), Parameter("b", "t")});
    // Parameters are written as name, value and type in brackets, so the int 1 shows as "a: 1
    // (Long)".
    EXPECT_TRUE(
        Logged("KestrionAnalyticsSubsystem called: CustomAnalyticsCommands.LogEvent with parameters: x, "
               "[a: 1 (Long), b: t (String)]"));
    // The logger is shared by the whole process, so the level is put back for the tests that
    // follow. The expectation above does not end the test when it fails, so this line is still
    // reached.
    AnalyticsLogger::Logger().SetLogLevel(LogLevel::None);
}

} // namespace
