/*
 * Tests the bridge that turns game counters into analytics events, attribution events and partner
 * milestones. Each test changes the shared variables or calls the bridge, then reads what the
 * in-memory services and the recording receiver got. The bridge works on pointers to the fixture's
 * variables, so a test can set a counter directly and also see which ones the bridge changed.
 * Event parameters are compared as whole lists, so their order and value types count as well as
 * their values.
 */
#include "analytics/AnalyticsBridge.hpp"

#include "AnalyticsFixture.hpp"
#include "analytics/AppsFlyerSubsystem.hpp"
#include "support/LogChannels.hpp"

#include <gtest/gtest.h>

using namespace Kestrion::Tallyworks::Analytics;
using analyticstest::Pairs;
using Kestrion::Packages::Subsystem::Ads::AdsCommands;
using Kestrion::Packages::Subsystem::Zentrix::ZentrixCommands;
using Values = std::vector<std::pair<std::string, platform::AnalyticsValue>>;

namespace {

// Every figure is different, so a report that mixes up two of them fails its comparison. Several
// also differ from the fixture's variables of similar meaning, which shows which source an event
// reads.
class FakeStatistics final : public IGameStatistics {
public:
    int ReportLevel() const override { return 3; }
    int ReportLevelTime() const override { return 200; }
    int ReportCurrentXPLevelBlocks() const override { return 40; }
    int ReportCurrentXPMerges() const override { return 12; }
    int CurrentXPLevelTime() const override { return 75; }
    int AllTimeBlocksRemoved() const override { return 900; }
    int AllTimeMergesCount() const override { return 300; }
    int BlocksRemovedSinceLastAd() const override { return 9; }
    int MergesCountSinceLastAd() const override { return 4; }
    int CombosCountSinceLastAd() const override { return 1; }
};

class BridgeTest : public analyticstest::AnalyticsFixture {
protected:
    // The base fixture has created the bus and all members below are built before this body runs,
    // so the subsystem is given live objects.
    BridgeTest() {
        bus().AddSystem<AppsFlyerSubsystem>(attribution, attributionData, KestrionGameConfig_AppsFlyer{});
    }

    // The list is positional and most entries are pointers to the same type, so two swapped
    // entries would still compile. Its order has to follow the fields of References; one entry is
    // left null on purpose.
    AnalyticsBridge::References Wiring() {
        return {&highest,       &gamesPlayed, &level,      &blocksRemoved, &hammers,     &interstitials,
                &starts,        &swaps,       &time,       &lastReported,  &score,       &allTimeBlocks,
                &allTimeMerges, &lastPlayed,  &activeDays, &language,      &reportedIds, &firebaseLevels,
                nullptr,        &small,       &medium,     &large,         &stats};
    }

    // The payloads in the order they were received, without the command names. The cast throws if
    // a payload is not a std::string, so the payload type is checked as well.
    std::vector<std::string> Milestones() const {
        std::vector<std::string> ids;
        for (const auto& [command, payload] : zentrix) {
            ids.push_back(std::any_cast<std::string>(payload));
        }
        return ids;
    }

    Obscured_IntVariable highest{"highest", 0};
    IntVariable gamesPlayed{"games_played", 0};
    IntVariable level{"level", 2};
    IntVariable blocksRemoved{"blocks_removed", 0};
    IntVariable hammers{"hammers", 0};
    IntVariable interstitials{"interstitials", 0};
    IntVariable starts{"starts", 0};
    IntVariable swaps{"swaps", 0};
    IntVariable time{"time", 0};
    IntVariable lastReported{"last_reported_blocks_removed", 0};
    Obscured_BigIntegerVariable score{"score", platform::BigInteger(0)};
    IntVariable allTimeBlocks{"all_time_blocks", 0};
    IntVariable allTimeMerges{"all_time_merges", 0};
    DateTimeVariable lastPlayed{"last_played", platform::DateTime::MinValue};
    IntVariable activeDays{"active_days", 0};
    LanguageVariable language{"language", SystemLanguage::English};
    IntArrayVariable reportedIds{"reported_ids", {}};
    // Powers whose unlock is also sent to hosted analytics. The attribution list is separate and
    // comes from the bridge itself.
    IntArrayVariable firebaseLevels{"firebase_levels", {10, 21}};
    // Lowest powers of the three partner size classes: 10 to 12 count as small, 13 to 15 as
    // medium, and 16 or more as large.
    IntVariable small{"small", 10};
    IntVariable medium{"medium", 13};
    IntVariable large{"large", 16};
    FakeStatistics stats;
    platform::LocalAttributionService attribution{{}, ""};
    AttributionDataVariable attributionData{"attribution_data", std::nullopt};
    // Registers the receiver while the members are being built, which works because the base
    // fixture already holds the bus. The reference stays good since the fixture keeps its
    // recordings in a deque.
    std::vector<std::pair<std::string, std::any>>& zentrix = Record<ZentrixCommands>();
    // Declared last, so everything Wiring() points to is built before the bridge and destroyed
    // after it.
    AnalyticsBridge bridge{Wiring()};
};

TEST_F(BridgeTest, ANewGameClosesThePreviousOneOnlyAfterAMove) {
    // All counters are still zero, so there is no earlier game to close and only game_start is
    // sent.
    bridge.StartNewGame(GameEndReason::Restart);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"game_start"});
    EXPECT_EQ(Pairs(analytics.Events()[0]), (Values{{"level", std::int64_t{2}},
                                                    {"games_played", std::int64_t{1}},
                                                    {"game_lang", std::string("English")}}));

    bridge.IncreaseBlocksRemoved(3);
    bridge.UpdatePowerUpUsage(AnalyticsBridge::kHammer);
    bridge.UpdatePowerUpUsage(AnalyticsBridge::kSwapBlocks);
    // Power-up 2 is neither the hammer nor the swap: both counters end at 1 in the game_end event
    // below.
    bridge.UpdatePowerUpUsage(2);
    bridge.ContinueGame();
    highest.SetValue(11);
    time.SetValue(95);
    score.SetValue(platform::BigInteger(4096));
    // The event must take its merge count from this variable: 7 is expected, while the statistics
    // object would say 300.
    allTimeMerges.SetValue(7);
    bridge.StartNewGame(GameEndReason::GameOver);

    ASSERT_EQ(EventNames(),
              (std::vector<std::string>{"game_start", "blocks_removed", "game_end", "game_start"}));
    // The closing event describes the old game, so it must be built before the counters are reset
    // and before games_played goes up to 2. The expected score text comes from the same formatter,
    // so this checks that it is used, not what it produces.
    EXPECT_EQ(Pairs(analytics.Events()[2]),
              (Values{{"level", std::int64_t{2}},
                      {"games_played", std::int64_t{1}},
                      {"moves", std::int64_t{3}},
                      {"time", std::int64_t{95}},
                      {"highest_block", std::int64_t{11}},
                      {"swaps_used", std::int64_t{1}},
                      {"hammers_used", std::int64_t{1}},
                      {"interstitials_shown", std::int64_t{0}},
                      {"start_count", std::int64_t{1}},
                      {"score", BigIntegerExtensions::FormatValueForScoreReport(platform::BigInteger(4096))},
                      {"all_time_merge_count", std::int64_t{7}},
                      {"status", std::string("game_over")},
                      {"game_lang", std::string("English")}}));
    // Parameter 1 of game_start is games_played, now counting the second game.
    EXPECT_EQ(std::get<std::int64_t>(analytics.Events()[3].parameters[1].value), 2);
    for (const IntVariable* counter : {&blocksRemoved, &hammers, &starts, &swaps, &time}) {
        EXPECT_EQ(counter->Value(), 0) << counter->Key();
    }
    EXPECT_EQ(highest.Value().Value(), 0);
    EXPECT_EQ(allTimeBlocks.Value(), 3); // all-time values stay
}

// Milestones go by the running total, and one call sends at most one of them, the highest it
// reached. The totals here are 3, 7, 12, 20, 50, 130, 180, 9880, 9980, 10000 and 10001. At 180
// nothing is sent because 100 was already reported, and the jump to 9880 sends 9800 without the
// hundreds it passed. The step past 10000 sends nothing.
TEST_F(BridgeTest, BlocksRemovedFollowsTheMilestoneLadder) {
    const std::vector<std::pair<int, std::vector<std::int64_t>>> steps = {
        {3, {1}}, {4, {5}},       {5, {10}},     {8, {20}},     {30, {50}}, {80, {100}},
        {50, {}}, {9700, {9800}}, {100, {9900}}, {20, {10000}}, {1, {}}};
    std::vector<std::int64_t> sent;
    std::vector<std::int64_t> expected;
    for (const auto& [count, amounts] : steps) {
        bridge.IncreaseBlocksRemoved(count);
        expected.insert(expected.end(), amounts.begin(), amounts.end());
    }
    for (const auto& event : analytics.Events()) {
        EXPECT_EQ(event.name, "blocks_removed");
        sent.push_back(std::get<std::int64_t>(event.parameters.at(0).value));
    }
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(allTimeBlocks.Value(), 10001);
}

// The first check counts because the last played date starts at the minimum value. Two hours later
// the date is the same and nothing is sent; a day later the count becomes 2.
TEST_F(BridgeTest, ActiveDaysCountOncePerLocalDate) {
    platform::DateTime now(2030, 5, 1, 9, 0, 0, 0, platform::DateTimeKind::Utc);
    // The clock captures now by reference, so moving that variable moves the time the bridge sees.
    platform::SetClockForTesting([&now] { return now; });
    bridge.CheckAndReportActiveDays();
    now = now.AddHours(2);
    bridge.CheckAndReportActiveDays();
    now = now.AddDays(1);
    bridge.CheckAndReportActiveDays();
    // The hook refers to a local variable, so it has to be removed before the test returns.
    platform::SetClockForTesting({});

    // Parentheses pick the constructor that makes two copies of the name.
    ASSERT_EQ(EventNames(), (std::vector<std::string>(2, "active_days")));
    EXPECT_EQ(Pairs(analytics.Events()[1]), (Values{{"num", std::int64_t{2}}}));
}

// The two targets keep different rules. Attribution takes a power only if it is in the bridge's
// list and not yet in reportedIds, while analytics goes by the configured levels and does not look
// at earlier reports. So 21 sent twice gives one attribution event but two analytics events.
TEST_F(BridgeTest, UnlocksGoToAttributionOncePerListedPowerAndToAnalyticsForConfiguredOnes) {
    const OpenLogChannels analyticsChannel{"Analytics"};
    EXPECT_EQ(bridge.BlockUnlockedAttributionIds().size(), 57U);
    EXPECT_EQ(bridge.BlockUnlockedAttributionIds().front(), 9);
    EXPECT_EQ(bridge.BlockUnlockedAttributionIds().back(), 299);

    // 20 lies between the first and last listed ids but is not one of them, so being within the
    // range is not enough.
    bridge.TryReportUnlockedBlock(20);
    EXPECT_TRUE(Logged("Could not find an adjust id for power of two: 20"));
    bridge.TryReportUnlockedBlock(21);
    bridge.TryReportUnlockedBlock(21);
    EXPECT_TRUE(Logged("Already reported for power of two: 21"));
    bridge.TryReportUnlockedBlock(10);

    ASSERT_EQ(attribution.Events().size(), 2U);
    EXPECT_EQ(attribution.Events()[0].name, "block_unlocked_21");
    EXPECT_EQ(attribution.Events()[1].name, "block_unlocked_10");
    EXPECT_EQ(reportedIds.Value(), (std::vector<int>{21, 10}));
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"block_unlock_21", "block_unlock_21", "block_unlock_10"}));
}

TEST_F(BridgeTest, PartnerMilestones) {
    // Both ends of each band are tried, so a bound that is off by one changes the list. Length 3
    // and power 9 lie just below the lowest bands and send nothing.
    for (const int length : {3, 4, 5, 6, 7, 8, 9, 10, 14, 15, 40}) {
        bridge.ReportChainLengthToZentrix(length);
    }
    for (const int power : {9, 10, 12, 13, 15, 16, 20}) {
        bridge.ReportNewBlockUnlockedToZentrix(power);
    }
    bridge.ReportTutorialCompletedToZentrix();
    EXPECT_EQ(Milestones(),
              (std::vector<std::string>{"chain_4_5", "chain_4_5", "chain_6_7", "chain_6_7", "chain_8_9",
                                        "chain_8_9", "chain_10_14", "chain_10_14", "chain_15_plus",
                                        "chain_15_plus", "block_unlock_small", "block_unlock_small",
                                        "block_unlock_medium", "block_unlock_medium", "block_unlock_large",
                                        "block_unlock_large", "tutorial_completed"}));
}

TEST_F(BridgeTest, InterstitialAttemptsUseTheGameTimeFirstThenTheAdTimer) {
    // The ads receiver answers every command with 42.5, which here serves as the seconds since the
    // last ad.
    Record<AdsCommands>(std::any(42.5f));
    time.SetValue(61);
    highest.SetValue(12);
    bridge.LogInterstitialAnalyticsData();
    bridge.LogInterstitialAnalyticsData();

    ASSERT_EQ(analytics.Events().size(), 2U);
    // Before the first attempt there is no earlier ad to measure from, so seconds_since_last_ad
    // repeats the game time of 61. Whole numbers and fractions are different types in the value,
    // so writing 61.0 also checks that a fraction is sent.
    EXPECT_EQ(Pairs(analytics.Events()[0]), (Values{{"attempt_number", std::int64_t{1}},
                                                    {"highest_block", std::int64_t{12}},
                                                    {"seconds_since_game_start", 61.0},
                                                    {"seconds_since_level_start", std::int64_t{75}},
                                                    {"seconds_since_session_start", std::int64_t{0}},
                                                    {"seconds_since_last_ad", 61.0},
                                                    {"blocks_placed_since_last_ad", std::int64_t{9}},
                                                    {"merges_since_last_ad", std::int64_t{4}},
                                                    {"combos_since_last_ad", std::int64_t{1}}}));
    // Parameter 5 is seconds_since_last_ad. 42.5 has an exact binary form, so it survives the step
    // from float to double and can be compared for equality.
    EXPECT_EQ(analytics.Events()[1].parameters[5].value, platform::AnalyticsValue(42.5));
}

TEST_F(BridgeTest, LevelUpsCarryTheStatistics) {
    // The answer to the availability question is a bool, yet the event carries it as the integer
    // 1.
    Record<AdsCommands>(std::any(true));
    bridge.LogSilentLevelUp();
    ASSERT_EQ(EventNames(), std::vector<std::string>{"silent_level_up"});
    // The level is 3 from the statistics, not 2 from the level variable, and the all-time figures
    // come from there too. games_played and highest_block still come from the variables, which are
    // 0 here.
    EXPECT_EQ(Pairs(analytics.Events()[0]), (Values{{"level", std::int64_t{3}},
                                                    {"games_played", std::int64_t{0}},
                                                    {"seconds", std::int64_t{200}},
                                                    {"highest_block", std::int64_t{0}},
                                                    {"current_level_blocks", std::int64_t{40}},
                                                    {"current_level_merges", std::int64_t{12}},
                                                    {"all_time_blocks", std::int64_t{900}},
                                                    {"all_time_merges", std::int64_t{300}},
                                                    {"rewarded_available", std::int64_t{1}}}));
}

// Analytics, partner and attribution receivers all throw, and each reporting call must still
// return normally, because the game calls them in the middle of play.
TEST_F(BridgeTest, FailingServicesNeverReachTheCaller) {
    const OpenLogChannels analyticsChannel{"Analytics"};
    AddThrowingReceiver();
    bus().AddSystem<analyticstest::FakeSubsystem>(
        typeid(ZentrixCommands), [](const auto& command, const std::any&) -> std::any {
            throw Kestrion::Packages::Subsystem::CommandNotSupported(command);
        });
    // This one throws a plain std::runtime_error instead of the bus's own exception; its text is
    // looked for in the log below.
    bus().AddSystem<analyticstest::FakeSubsystem>(
        typeid(Kestrion::Packages::Subsystem::Attribution::AttributionCommands),
        [](const auto&, const std::any&) -> std::any { throw std::runtime_error("attribution down"); });

    EXPECT_NO_THROW(bridge.StartNewGame(GameEndReason::Restart));
    EXPECT_NO_THROW(bridge.IncreaseBlocksRemoved(5));
    EXPECT_NO_THROW(bridge.TryReportUnlockedBlock(21));
    EXPECT_NO_THROW(bridge.ReportChainLengthToZentrix(15));
    EXPECT_NO_THROW(bridge.ReportNewBlockUnlockedToZentrix(20));
    EXPECT_NO_THROW(bridge.ReportTutorialCompletedToZentrix());
    EXPECT_NO_THROW(bridge.ReportScore());

    EXPECT_EQ(gamesPlayed.Value(), 1); // counters changed before a failing send keep their change
    EXPECT_EQ(lastReported.Value(), 5);
    EXPECT_TRUE(Logged("[AnalyticsBridge] TryReportUnlockedBlock error: attribution down -> "));
    EXPECT_TRUE(analytics.Events().empty());
}

// With one counter missing, StartNewGame stops before it touches the others. The second bridge
// shares the fixture's variables, so gamesPlayed staying at 0 proves it.
TEST_F(BridgeTest, AMissingCounterSwitchesTheGameReportsOff) {
    const OpenLogChannels analyticsChannel{"Analytics"};
    AnalyticsBridge::References wiring = Wiring();
    wiring.blocksRemoved = nullptr;
    AnalyticsBridge unwired(wiring);
    unwired.StartNewGame(GameEndReason::Restart);
    unwired.IncreaseBlocksRemoved(4);
    // The log names the counter _blocksPlaced, although the field is called blocksRemoved.
    EXPECT_TRUE(Logged("Unassigned _blocksPlaced"));
    EXPECT_TRUE(analytics.Events().empty());
    EXPECT_EQ(gamesPlayed.Value(), 0);
}

} // namespace
