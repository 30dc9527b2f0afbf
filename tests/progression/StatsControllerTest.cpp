/*
 * Checks which counters each operation of the stats controller writes, and what it reports about a
 * finished level. The fixture walks the controller's own table of fields both to set the start
 * values and to find the counters that moved, so an operation is compared with the full list of
 * its effects. The other tests cover the edges: the race state, negative counts, the top of int, a
 * null counter and the storage keys.
 */
#include "progression/StatsController.hpp"

#include "ProgressionFixture.hpp"
#include "framework/storage/PersistedVariables.hpp"
#include "support/LogCapture.hpp"
#include "support/LogChannels.hpp"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

namespace {

using Kestrion::Tallyworks::EpicRaceState;
using Kestrion::Tallyworks::Utils::StatsController;
using Kestrion::Tallyworks::Utils::StatsVariables;
using ::testing::HasSubstr;

// Every counter starts from a value of its own, so a write that lands on the wrong
// counter shows.
class StatsControllerTest : public progressiontest::ProgressionFixture {
protected:
    StatsControllerTest() {
        int start = 10;
        for (const StatsController::CounterField& field : StatsController::kCounterFields) {
            // The table holds pointers to members of Counters, and those members are themselves
            // pointers to variables, hence the two dereferences.
            IntVariable& counter = *(counters.*field.member);
            counter.SetValue(start);
            // Cleared so that the flag Changed looks at comes from the operation under test and
            // not from the start value just set.
            counter.SetIsDirty(false);
            before[field.name] = start;
            start += 10;
        }
    }

    // The counters that differ from their start, by name, with their new values.
    std::map<std::string, int> Changed() const {
        std::map<std::string, int> changed;
        for (const StatsController::CounterField& field : StatsController::kCounterFields) {
            const IntVariable& counter = *(counters.*field.member);
            // Only a different value counts: a counter written with the value it already had is
            // not listed, nor is its dirty flag checked.
            if (counter.Value() != before.at(field.name)) {
                changed[field.name] = counter.Value();
                EXPECT_TRUE(counter.isDirty()) << field.name << " changed without being marked for saving";
            }
        }
        return changed;
    }

    StatsController::Counters counters = statsVariables.Counters();
    std::map<std::string, int> before;
};

// One operation and everything it may change. The maps are compared whole, so a counter missing
// from changed fails the case just as a wrong value does.
struct OperationCase {
    const char* name;
    std::function<void(StatsController&)> operation;
    std::map<std::string, int> changed;
};

class StatsOperationTest : public StatsControllerTest, public ::testing::WithParamInterface<OperationCase> {};

// Start values: currentLevel 10, blocksRemoved 20, blocksRemovedAfterLastUnlock 30,
// blocksRemovedSinceLastAd 40, currentXpBlocksRemoved 50, currentGameBlocksRemoved 60,
// allTimeBlocksRemoved 70, mergesCountSinceLastAd 80, currentXPLevelMergesCount 90,
// allTimeMergesCount 100, epicRacesMergesCount 110, combosCountSinceLastAd 120,
// currentXPLevelCombosCount 130, highCombosCount 140, currentXPLevelTimePassed 150.
TEST_P(StatsOperationTest, WritesExactlyItsCounters) {
    // TryUpdateEpicRaceMergeCount writes only while a race runs. With the same state in the other
    // cases, UpdateMergesCount is also shown to leave epicRacesMergesCount at 110.
    stats.SetEpicRaceState(EpicRaceState::InProgress);
    GetParam().operation(stats);
    EXPECT_EQ(Changed(), GetParam().changed);
}

// The expected values follow from the start values: UpdateBlocksRemoved(5) takes blocksRemoved
// from 20 to 25, UpdateMergesCount takes allTimeMergesCount from 100 to 101. No start value is 0,
// so a reset shows as a change. The last argument names each test after its case, so the names
// must be unique and made of characters GoogleTest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(
    Operations, StatsOperationTest,
    ::testing::Values(
        OperationCase{
            "UpdateMergesCount",
            [](StatsController& s) { s.UpdateMergesCount(); },
            {{"mergesCountSinceLastAd", 81}, {"currentXPLevelMergesCount", 91}, {"allTimeMergesCount", 101}}},
        // The all-time blocks are the analytics bridge's to advance.
        OperationCase{"UpdateBlocksRemoved",
                      [](StatsController& s) { s.UpdateBlocksRemoved(5); },
                      {{"blocksRemoved", 25},
                       {"blocksRemovedAfterLastUnlock", 35},
                       {"blocksRemovedSinceLastAd", 45},
                       {"currentXpBlocksRemoved", 55},
                       {"currentGameBlocksRemoved", 65}}},
        OperationCase{"TryUpdateEpicRaceMergeCount",
                      [](StatsController& s) { s.TryUpdateEpicRaceMergeCount(5); },
                      {{"epicRacesMergesCount", 115}}},
        OperationCase{"UpdateCombosCount",
                      [](StatsController& s) { s.UpdateCombosCount(); },
                      {{"combosCountSinceLastAd", 121}, {"currentXPLevelCombosCount", 131}}},
        OperationCase{"UpdateHighCombosCount",
                      [](StatsController& s) { s.UpdateHighCombosCount(); },
                      {{"highCombosCount", 141}}},
        OperationCase{"ResetForGameStart",
                      [](StatsController& s) { s.ResetForGameStart(); },
                      {{"blocksRemoved", 0},
                       {"blocksRemovedSinceLastAd", 0},
                       {"currentGameBlocksRemoved", 0},
                       {"highCombosCount", 0}}},
        OperationCase{
            "ResetAdData",
            [](StatsController& s) { s.ResetAdData(); },
            {{"blocksRemovedSinceLastAd", 0}, {"mergesCountSinceLastAd", 0}, {"combosCountSinceLastAd", 0}}},
        OperationCase{"ResetXPData",
                      [](StatsController& s) { s.ResetXPData(); },
                      {{"currentXpBlocksRemoved", 0},
                       {"currentXPLevelMergesCount", 0},
                       {"currentXPLevelCombosCount", 0},
                       {"currentXPLevelTimePassed", 0}}},
        OperationCase{"ResetBlocksPlacedAfterLastUnlock",
                      [](StatsController& s) { s.ResetBlocksPlacedAfterLastUnlock(); },
                      {{"blocksRemovedAfterLastUnlock", 0}}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(StatsControllerTest, TheRaceMeterGrowsOnlyWhileARaceRuns) {
    for (const EpicRaceState state : {EpicRaceState::Locked, EpicRaceState::Ended, EpicRaceState::Cooldown}) {
        stats.SetEpicRaceState(state);
        stats.TryUpdateEpicRaceMergeCount(5);
        // The refused calls must leave no trace, or the single accepted call after the loop would
        // not end at exactly 110 + 5 = 115.
        EXPECT_EQ(statsVariables.epicRacesMergesCount.Value(), 110) << static_cast<int>(state);
    }
    stats.SetEpicRaceState(EpicRaceState::InProgress);
    stats.TryUpdateEpicRaceMergeCount(5);
    EXPECT_EQ(statsVariables.epicRacesMergesCount.Value(), 115);
}

TEST_F(StatsControllerTest, LevelUpSnapshotsHoldTheFinishedLevelUntilTheNextReset) {
    EXPECT_EQ(stats.ReportLevelTime(), 0) << "nothing before the first level-up of the run";
    // The stored level counts from 0 and the reported one from 1, so a stored 10 is reported as
    // 11.
    EXPECT_EQ(stats.ReportLevel(), 11) << "the level as shown";

    // The running values go into the snapshots before they are zeroed: 50 blocks, 90 merges and
    // 150 seconds can still be reported, while CurrentXPLevelTime reads the live counter and gives
    // 0.
    stats.ResetXPData();
    EXPECT_EQ(stats.ReportCurrentXPLevelBlocks(), 50);
    EXPECT_EQ(stats.ReportCurrentXPMerges(), 90);
    EXPECT_EQ(stats.ReportLevelTime(), 150);
    EXPECT_EQ(stats.CurrentXPLevelTime(), 0);

    // With no play since the last reset the live counters are 0, and these zeros replace the
    // snapshots.
    stats.ResetXPData();
    EXPECT_EQ(stats.ReportCurrentXPLevelBlocks(), 0);
    EXPECT_EQ(stats.ReportCurrentXPMerges(), 0);
    EXPECT_EQ(stats.ReportLevelTime(), 0);
}

TEST_F(StatsControllerTest, ReadsTheCountersItReportsToAnalytics) {
    // Read through the interface analytics uses, with the start values as the expected figures.
    const Kestrion::Tallyworks::Analytics::IGameStatistics& report = stats;
    EXPECT_EQ(report.AllTimeBlocksRemoved(), 70);
    EXPECT_EQ(report.AllTimeMergesCount(), 100);
    EXPECT_EQ(report.BlocksRemovedSinceLastAd(), 40);
    EXPECT_EQ(report.MergesCountSinceLastAd(), 80);
    EXPECT_EQ(report.CombosCountSinceLastAd(), 120);
    EXPECT_EQ(report.CurrentXPLevelTime(), 150);
}

TEST_F(StatsControllerTest, ANegativeCountIsRefusedAndLogged) {
    // With a race running, the second call below is refused for its sign and not for the race
    // state.
    stats.SetEpicRaceState(EpicRaceState::InProgress);
    OpenLogChannels channels{{"Core"}, LogLevel::Warn};
    LogCapture log;
    stats.UpdateBlocksRemoved(-3);
    stats.TryUpdateEpicRaceMergeCount(-3);
    EXPECT_TRUE(Changed().empty());
    const std::vector<LoggedLine> lines = log.TakeLines();
    // Each refused call logs one line. This has to be an assertion, because lines[0] is read next
    // and must exist.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].severity, engine::LogSeverity::Error);
    EXPECT_THAT(lines[0].text, HasSubstr("UpdateBlocksRemoved refused a negative count: -3"));
}

TEST_F(StatsControllerTest, ACounterAtTheTopOfIntStaysThere) {
    statsVariables.allTimeMergesCount.SetValue(std::numeric_limits<int>::max());
    // Two below the top, so that adding 5 would pass it by 3. The sum must stop at the top: it may
    // neither wrap round to a negative number nor be dropped, which would leave the counter at its
    // start.
    statsVariables.blocksRemoved.SetValue(std::numeric_limits<int>::max() - 2);
    stats.UpdateMergesCount();
    stats.UpdateBlocksRemoved(5);
    EXPECT_EQ(statsVariables.allTimeMergesCount.Value(), std::numeric_limits<int>::max());
    EXPECT_EQ(statsVariables.blocksRemoved.Value(), std::numeric_limits<int>::max());
}

TEST(StatsControllerWiringTest, AMissingCounterIsNamed) {
    StatsVariables variables;
    StatsController::Counters counters = variables.Counters();
    counters.highCombosCount = nullptr;
    try {
        StatsController stats(counters);
        // Reached only if the constructor did not throw. An exception of another type passes the
        // handler below and fails the test as well.
        FAIL() << "a missing counter must not be accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_THAT(error.what(), HasSubstr("highCombosCount"));
    }
}

// Storage refuses two variables under one key; every counter must be saved for the
// progress to survive a restart.
TEST(StatsVariablesTest, EveryCounterHasAPlayerDataKeyOfItsOwn) {
    StatsVariables variables;
    PersistedVariables persisted;
    std::set<std::string> keys;
    variables.ForEach([&](IntVariable& variable) {
        persisted.Add(variable);
        keys.insert(variable.Key());
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // the prefix.
        EXPECT_EQ(variable.Key().rfind("PlayerData_", 0), 0u) << variable.Key();
    });
    // The set keeps each key once, so equal sizes show that no key is shared and that ForEach
    // reaches as many variables as the controller has fields.
    EXPECT_EQ(keys.size(), StatsController::kCounterFields.size());
}

} // namespace
