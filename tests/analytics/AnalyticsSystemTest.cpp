/*
 * Tests the analytics system from start-up to reset, and the bus commands that turn typed records
 * into events. Start-up sends user properties and a memory event at once, then reports itself
 * ready after a delay that the tests step through frame by frame. The command tests put the
 * system's subsystem on the bus without starting the system, so their recorded events come from
 * commands alone. Time, screen and variables are fixed by the fixture, which makes most values
 * exact.
 */
#include "analytics/AnalyticsSystem.hpp"

#include "AnalyticsFixture.hpp"
#include "analytics/AnalyticsSubsystem.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Kestrion::Tallyworks::Analytics;
using namespace Kestrion::Packages::Subsystem::Analytics;
using analyticstest::Pairs;
using Kestrion::Packages::Subsystem::Ads::AdsCommands;
using Kestrion::Packages::Subsystem::Connectivity::ConnectivityCommands;
using Kestrion::Packages::Subsystem::Performance::PerformanceAdjustmentCommands;
using Values = std::vector<std::pair<std::string, platform::AnalyticsValue>>;

namespace {

class AnalyticsSystemTest : public analyticstest::AnalyticsFixture {
protected:
    // The system member is already built when this body runs. The screen values still take effect,
    // because the system reads them when it starts.
    AnalyticsSystemTest() {
        device.SetScreenSize(1080, 2340);
        device.SetScreenDpi(420.0f);
        platform::SetClockForTesting(
            [] { return platform::DateTime(2040, 1, 2, 3, 4, 5, 0, platform::DateTimeKind::Utc); });
    }
    // Removes the fixed clock, so that nothing after the test runs on the year 2040.
    ~AnalyticsSystemTest() override { platform::SetClockForTesting({}); }

    // Starts the system and lets its start-up delay pass.
    void Start() {
        system.Initialize();
        // Eleven frames make 1.1 seconds. Ten would land right on the one-second delay, where the
        // rounding of summed 0.1 steps could decide the result.
        StepFrames(11, 0.1);
    }

    std::vector<std::string> PropertyNames() const {
        std::vector<std::string> names;
        for (const auto& property : analytics.UserProperties()) {
            names.push_back(property.name);
        }
        return names;
    }

    std::string Property(const std::string& name) const {
        for (const auto& property : analytics.UserProperties()) {
            if (property.name == name) {
                return property.value.value_or("<none>");
            }
        }
        return "<missing>";
    }

    Kestrion::Tallyworks::Analytics::LongVariable firstOpen{"first_open", 0};
    IntVariable sessions{"session_count", 0};
    IntVariable level{"level", 4};
    LanguageVariable language{"language", SystemLanguage::English};
    platform::DeviceInfo device{platform::DeviceInfoSettings{}};
    // Declared last because it refers to the members above. The language and level pointers can be
    // left out, as the registration test does; here they supply the locale and level of the review
    // event.
    AnalyticsSystem system{{firstOpen, sessions, device, crash, &language, &level}};
};

// A first_open of 0 marks a first start. The properties are compared as an ordered list, before
// any frame has passed, so they must all be sent inside Initialize().
TEST_F(AnalyticsSystemTest, FirstStartSendsTheInstallPropertiesInOrderAndIsReadyAfterOneSecond) {
    system.Initialize();
    const std::vector<std::string> expected = {
        "custom_first_open_a", "custom_first_open_b", "split_test_cohort",
        "split_test_name",     "screen_resolution",   "screen_dpi",
        "device_name",         "device_model",        "processor_type"};
    EXPECT_EQ(PropertyNames(), expected);
    // 2040 is past the 32-bit range of Unix seconds.
    EXPECT_EQ(firstOpen.Value(), 2209086245);
    EXPECT_EQ(Property("custom_first_open_a"), "2209086245");
    EXPECT_EQ(Property("custom_first_open_b"), "2209086245");
    EXPECT_EQ(Property("split_test_name"), "<none>");
    // The screen was set as 1080 by 2340, and the text puts the second number first.
    EXPECT_EQ(Property("screen_resolution"), "2340x1080");
    EXPECT_EQ(Property("screen_dpi"), "420");
    // The expected cohort is not a fixed number, so only its range of 1 to 100, both ends
    // included, can be checked.
    const int cohort = std::stoi(Property("split_test_cohort"));
    EXPECT_GE(cohort, 1);
    EXPECT_LE(cohort, 100);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"memory_start"});
    EXPECT_EQ(sessions.Value(), 1);

    // After 0.9 seconds the system must still be waiting; two more frames bring it to 1.1 seconds,
    // past the delay.
    StepFrames(9, 0.1);
    EXPECT_FALSE(system.Initialized());
    StepFrames(2, 0.1);
    EXPECT_TRUE(system.Initialized());
    // Crash reports carry the advertising id twice, as a custom key and as the user id.
    EXPECT_EQ(crash.CustomKeys().at("idfa"), device.AdvertisingId());
    EXPECT_EQ(crash.UserId(), device.AdvertisingId());
}

TEST_F(AnalyticsSystemTest, ASecondStartSendsOnlyMemoryAndCountsTheSession) {
    // A stored time other than 0 marks a returning player: the install properties are skipped and
    // the time is not overwritten, while the session count still goes from 3 to 4.
    firstOpen.SetValue(1700000000);
    sessions.SetValue(3);
    Start();
    EXPECT_TRUE(analytics.UserProperties().empty());
    EXPECT_EQ(EventNames(), std::vector<std::string>{"memory_start"});
    EXPECT_EQ(sessions.Value(), 4);
    EXPECT_EQ(firstOpen.Value(), 1700000000);
}

TEST_F(AnalyticsSystemTest, PerformanceScoresFollowWhenThePerformanceServiceArrives) {
    system.Initialize();
    const std::size_t before = analytics.UserProperties().size();
    // Adding the receiver after the start is what triggers the two extra properties; no frame is
    // stepped and no call is made on the system in between.
    Record<PerformanceAdjustmentCommands>(
        std::any(NamedTexts{{"performance_ram_total", "16000"}, {"performance_score_avg", "2500"}}));
    ASSERT_EQ(analytics.UserProperties().size(), before + 2);
    EXPECT_EQ(Property("performance_score_avg"), "2500");
}

TEST_F(AnalyticsSystemTest, MemoryEventsCarryThePerformanceServicesFiguresAndLowMemoryStopsAtReset) {
    // Registered before the start, so the service is there when the first memory event is built.
    // The figures are passed on as the texts they came in, even "-1".
    Record<PerformanceAdjustmentCommands>(
        std::any(NamedTexts{{"total_memory", "8000"}, {"available_memory", "-1"}}));
    Start();
    device.RaiseLowMemory();
    ASSERT_EQ(EventNames(), (std::vector<std::string>{"memory_start", "memory_low"}));
    EXPECT_EQ(Pairs(analytics.Events()[1]),
              (Values{{"total_memory", std::string("8000")}, {"available_memory", std::string("-1")}}));

    // Reset must detach the system from the device's low-memory signal, so the second signal adds
    // no event.
    system.Reset();
    device.RaiseLowMemory();
    EXPECT_EQ(analytics.Events().size(), 2U);
}

class AnalyticsCommandsTest : public AnalyticsSystemTest {
protected:
    AnalyticsCommandsTest() { bus().AddSystem(system.CreateSubsystem()); }

    void Attempt(const std::string& format, const std::string& placement) {
        AdAttemptEventParameters record;
        record.format = format;
        record.placement = placement;
        record.asReward = format == "rewarded";
        bus().Execute(AnalyticsCommands::AdAttemptEvent, record);
    }
    // Returns -1, which no real count gives, when the event has no attempt_number. An index past
    // the last event throws.
    std::int64_t AttemptNumber(std::size_t index) const {
        for (const auto& parameter : analytics.Events().at(index).parameters) {
            if (parameter.name == "attempt_number") {
                return std::get<std::int64_t>(parameter.value);
            }
        }
        return -1;
    }
};

TEST_F(AnalyticsCommandsTest, AttemptsAreCountedPerFormatAndPlacement) {
    Attempt("interstitial", "level_end");
    Attempt("interstitial", "level_end");
    Attempt("interstitial", "app_resume");
    Attempt("rewarded", "level_end");
    Attempt("interstitial", "level_end");
    // Format and placement together form the key. The third and fourth attempts each differ from
    // the first in one of the two and start again at 1, and the fifth goes on from the second with
    // 3.
    const std::vector<std::int64_t> expected = {1, 2, 1, 1, 3};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(AttemptNumber(i), expected[i]) << "event " << i;
    }
}

TEST_F(AnalyticsCommandsTest, AnAttemptCarriesItsParametersInOrder) {
    // Three values are not in the record. The time since the last ad is asked from the ads
    // receiver, and 12.9 is cut to 12, not rounded to 13. The internet state comes from the
    // connectivity receiver, and the attempt number from the system's own count.
    Record<AdsCommands>(std::any(12.9f));
    Record<ConnectivityCommands>(std::any(true));
    // The record is filled by position, and its order differs from that of the event: the unit
    // comes before the format here but after it below.
    bus().Execute(AnalyticsCommands::AdAttemptEvent,
                  AdAttemptEventParameters{"g", "unit", "rewarded", "w", "shop", 7, "shown", 30, 4, "c",
                                           "net", 2, true});
    ASSERT_EQ(analytics.Events().size(), 1U);
    EXPECT_EQ(analytics.Events()[0].name, "ad_show_attempt");
    EXPECT_EQ(Pairs(analytics.Events()[0]), (Values{{"guid", std::string("g")},
                                                    {"format", std::string("rewarded")},
                                                    {"ad_unit_id", std::string("unit")},
                                                    {"waterfall_name", std::string("w")},
                                                    {"placement", std::string("shop")},
                                                    {"status", std::string("shown")},
                                                    {"network", std::string("net")},
                                                    {"level", std::int64_t{7}},
                                                    {"seconds_since_start", std::int64_t{30}},
                                                    {"seconds_since_last_ad", std::int64_t{12}},
                                                    {"seconds_since_last_load_call", std::int64_t{4}},
                                                    {"attempt_number", std::int64_t{1}},
                                                    {"creative_id", std::string("c")},
                                                    {"load_attempts", std::int64_t{2}},
                                                    {"has_internet", std::string("True")},
                                                    {"as_reward", std::string("True")}}));
}

TEST_F(AnalyticsCommandsTest, RecordsBecomeTheirEvents) {
    // The euro price comes first in the record, the dollar price first in the event.
    bus().Execute(AnalyticsCommands::TrackPurchase, TrackPurchaseParameters{"pack_1", 0.89f, 0.99f, false});
    bus().Execute(AnalyticsCommands::SendAppReviewEvent, SendAppReviewEventParameters{5});
    bus().Execute(AnalyticsCommands::AdShown_HighCPM, AdShown_HighCPMParameters{"inter", 3});
    bus().Execute(AnalyticsCommands::LogAddressableLoad, LogAddressableLoadParameters{true, "a/b", 2});
    bus().Execute(AnalyticsCommands::TutorialCompleted, TutorialCompletedParameters{"first_game"});

    ASSERT_EQ(EventNames(), (std::vector<std::string>{"iap_event", "review", "high_cpm_shown",
                                                      "addressables_load", "tutorial_first_game"}));
    // Widening 0.99f to double gives about 0.9900000095, which is not equal to 0.99, so the prices
    // must be rounded on the way for this comparison to hold.
    EXPECT_EQ(Pairs(analytics.Events()[0]), (Values{{"pack_id", std::string("pack_1")},
                                                    {"price_usd", 0.99},
                                                    {"price_eur", 0.89},
                                                    {"sandbox", std::string("False")}}));
    // Only the rating comes from the record; level 4 and the language are read from the system's
    // variables. The level in the addressables event, by contrast, is the 2 given in its record.
    EXPECT_EQ(Pairs(analytics.Events()[1]), (Values{{"level", std::int64_t{4}},
                                                    {"rating", std::int64_t{5}},
                                                    {"locale", std::string("English")}}));
    EXPECT_EQ(Pairs(analytics.Events()[2]),
              (Values{{"type", std::string("inter")}, {"priority", std::string("3")}}));
    EXPECT_EQ(
        Pairs(analytics.Events()[3]),
        (Values{{"success", std::string("True")}, {"path", std::string("a/b")}, {"level", std::int64_t{2}}}));
}

TEST_F(AnalyticsCommandsTest, SessionCountAndRefusals) {
    sessions.SetValue(9);
    // This command returns a value to its caller and is not an event.
    EXPECT_EQ(bus().Execute<int>(AnalyticsCommands::GetSessionCount), 9);
    // The two refusals differ: a command the subsystem does not handle, and a handled command
    // whose payload has the wrong type.
    EXPECT_THROW(bus().Execute(AnalyticsCommands::UpdateCachedUserData),
                 Kestrion::Packages::Subsystem::CommandNotSupported);
    EXPECT_THROW(bus().Execute(AnalyticsCommands::TrackPurchase, std::any(std::string("wrong"))),
                 Kestrion::Packages::Subsystem::CommandInvalidParameters);
}

TEST_F(AnalyticsSystemTest, ForcedSystemsAreReportedWithTheirNameAndTime) {
    AnalyticsSystem::InstallReporters();
    KestrionSystem slow("SlowSystem");
    // The system does not finish by itself, so the failsafe forces it after 5 seconds; 60 frames
    // make 6 seconds, enough to pass that limit.
    slow.SetFailsafe(true, 5.0f);
    slow.Initialize();
    StepFrames(60, 0.1);
    // The reporter is static and would outlast this test, so it is cleared before the checks,
    // where a failed assertion could leave early.
    KestrionSystem::SetForceInitReporter({});

    const platform::AnalyticsEvent* event = FindEvent("system_force_init");
    ASSERT_NE(event, nullptr);
    ASSERT_EQ(event->parameters.size(), 2U);
    EXPECT_EQ(event->parameters[0].name, "system");
    EXPECT_EQ(event->parameters[0].value, platform::AnalyticsValue(std::string("SlowSystem")));
    EXPECT_EQ(event->parameters[1].name, "time");
    // The limit is noticed on a frame, so the reported time may be off by one step of 0.1 seconds;
    // the tolerance allows that and a little rounding.
    EXPECT_NEAR(std::get<double>(event->parameters[1].value), 5.0, 0.11);
}

class LongVariableTest : public analyticstest::AnalyticsFixture {};

// An old int text must still load, and a value beyond 32 bits must be saved whole: 1 shifted left
// by 32 is 4294967296, which would become 0 if cut to 32 bits.
TEST_F(LongVariableTest, KeepsSixtyFourBitsInTheIntText) {
    Kestrion::Tallyworks::Analytics::LongVariable timestamp{"first_open", 0};
    timestamp.Serialized_Load("1700000000"); // what the earlier int variable stored
    EXPECT_EQ(timestamp.Value(), 1700000000);
    timestamp.SetValue(std::int64_t{1} << 32);
    EXPECT_EQ(timestamp.Serialized_Save(), "4294967296");
}

} // namespace
