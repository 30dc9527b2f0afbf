/*
 * Checks how play turns into level progress and level-ups. The counters are measured against a
 * target row chosen from the level table, the result goes to the progress variable, and from 0.99
 * on the level is raised and announced and its counters are zeroed. With the level-up status on,
 * the old target stays until FindProgressTarget is called; with it off, the manager chooses the
 * new target itself and a report goes over the bus to a recorder. The last tests cover the remote
 * and the shipped table.
 */
#include "progression/XpManager.hpp"

#include "ProgressionFixture.hpp"
#include "analytics/AnalyticsBridge.hpp"
#include "framework/analytics/CustomAnalyticsShortcuts.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "platform/RemoteConfigService.hpp"
#include "progression/LevelProgressSettings.hpp"
#include "progression/LevelProgressSettings_Configurable.hpp"
#include "support/LogCapture.hpp"
#include "support/LogChannels.hpp"

#include <algorithm>
#include <any>
#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Kestrion::Packages::Subsystem::Facade;
using Kestrion::Tallyworks::Analytics::AnalyticsBridge;
using Kestrion::Tallyworks::Analytics::ParametersEvent;
using R = CompleteLevelRequirements;
using ::testing::Contains;
using ::testing::ElementsAre;

// The integer parameters of every analytics event sent over the bus, by event.
class AnalyticsRecorder : public Kestrion::Packages::Subsystem::Subsystem {
public:
    struct Sent {
        std::string name;
        std::map<std::string, std::int64_t> numbers;
    };

    void AddSupportedCommandGroups() override {
        Commands.emplace_back(typeid(Kestrion::Packages::Subsystem::Analytics::CustomAnalyticsCommands));
    }
    std::any ExecuteCommand(const Kestrion::Packages::Subsystem::Command&, const std::any& payload) override {
        // The pointer form of any_cast gives null for a payload of another type instead of
        // throwing, so other commands pass without being recorded.
        if (const auto* event = std::any_cast<ParametersEvent>(&payload)) {
            Sent sent{event->first, {}};
            for (const auto& parameter : event->second) {
                // any_cast needs the exact type. A figure sent as a plain int or as text is left
                // out, and a test that looks it up with at() then fails.
                if (const auto* number = std::any_cast<std::int64_t>(&parameter.parameterValue)) {
                    sent.numbers[parameter.parameterName] = *number;
                }
            }
            events.push_back(std::move(sent));
        }
        return {};
    }

    std::vector<Sent> events;
};

// Builds a table row by position. Merges and combos left out are 0, which means no requirement of
// that kind.
LevelProgressDetails Row(int level, R requirements, int blocks, int merges = 0, int combos = 0) {
    return {level, requirements, blocks, merges, combos};
}

class XpManagerTest : public progressiontest::ProgressionFixture {
protected:
    XpManagerTest() {
        // The facade must exist before the recorder can be added to it, and the recorder must be
        // in place before a test raises a level.
        Facade::CreateInstance();
        analytics = &Facade::Instance()->AddSystem<AnalyticsRecorder>();
        // The manager is a plain member here and no scene object wakes it, so the fixture enables
        // it by hand and disables it in the destructor.
        xp.OnEnable();
        xp.OnLevelCompletedEvent().Add([this](int level) { completed.push_back(level); });
    }
    ~XpManagerTest() override {
        // Disabled first, while the facade and the variables it listens to still exist.
        xp.OnDisable();
        Facade::RemoveInstance();
    }

    void UseTable(std::vector<LevelProgressDetails> rows) {
        table.SetValue(LevelProgressSettings{std::move(rows)});
        Step(); // the table's listener chooses the target
    }
    // Writes the level's counters directly, past the stats controller, so no other counter moves.
    // No frame is stepped, so a test can call the manager before the counters' listeners have run.
    void SetCounters(int blocks, int merges, int combos) {
        statsVariables.currentXpBlocksRemoved.SetValue(blocks);
        statsVariables.currentXPLevelMergesCount.SetValue(merges);
        statsVariables.currentXPLevelCombosCount.SetValue(combos);
    }
    int Level() const { return statsVariables.currentLevel.Value(); }

    LevelProgressVariable table{"level_progress_settings", std::nullopt};
    FloatVariable progress{"PlayerData_CurrentLevelProgress", 0.0f};
    // On by default, so a level-up is the announced kind unless a test turns this off.
    BoolVariable levelUpStatus{"level_up_status", true};
    AnalyticsBridge bridge{{.statsController = &stats}};
    // Declared after the variables and the bridge whose addresses it takes: members are built in
    // this order and destroyed in reverse, so the pointers hold for the manager's whole life.
    XpManager xp{{&table, &stats, &statsVariables.currentLevel, &progress, &levelUpStatus, &bridge}};
    AnalyticsRecorder* analytics = nullptr;
    std::vector<int> completed;
};

struct TargetCase {
    int storedLevel;
    int rowLevel;
};

class TargetSelectionTest : public XpManagerTest, public ::testing::WithParamInterface<TargetCase> {};

// A row serves every level up to its own; past the last row the last row goes on.
TEST_P(TargetSelectionTest, TakesTheFirstRowAtOrAboveTheLevel) {
    // Stored before the table arrives, because the target is chosen by the level found at that
    // moment.
    statsVariables.currentLevel.SetValue(GetParam().storedLevel);
    UseTable({Row(0, R::NumberOfBlocksRemoved, 100), Row(5, R::NumberOfBlocksRemoved, 200),
              Row(10, R::NumberOfBlocksRemoved, 300)});
    xp.FindProgressTarget();
    EXPECT_EQ(xp.CurrentLevelProgressDetails().Level, GetParam().rowLevel);
}

// With rows at 0, 5 and 10, level 3 takes row 5, being past row 0, and level 5 takes row 5 as its
// own. Levels 11 and 40 find no row at or above them and stay on row 10.
INSTANTIATE_TEST_SUITE_P(Levels, TargetSelectionTest,
                         ::testing::Values(TargetCase{0, 0}, TargetCase{3, 5}, TargetCase{5, 5},
                                           TargetCase{10, 10}, TargetCase{11, 10}, TargetCase{40, 10}));

struct ProgressCase {
    const char* name;
    LevelProgressDetails target;
    int blocks;
    int merges;
    int combos;
    // Nothing: the progress stays where it was.
    std::optional<float> progress;
};

class ProgressTest : public XpManagerTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressTest, FollowsTheRequirementOfTheTarget) {
    const ProgressCase& param = GetParam();
    UseTable({param.target});
    // A start value other than 0 tells two outcomes apart: AllWithoutRequirements must write 0,
    // while None must write nothing and leave 0.25.
    progress.SetValue(0.25f);
    // In the single-kind cases the counters that must not count hold 99, so a mix-up would move
    // the result.
    SetCounters(param.blocks, param.merges, param.combos);
    xp.UpdateProgress();
    EXPECT_FLOAT_EQ(progress.Value(), param.progress.value_or(0.25f));
    // The highest progress among the cases is 0.75, so none of them may raise the level.
    EXPECT_EQ(Level(), 0);
}

// Progress is the average of counter / target over the kinds the requirement counts.
// BlocksAndMerges: (40/100 + 10/50) / 2 = 0.3. A target of 0 takes its kind out of the average, so
// without a merge target 40/100 = 0.4 remains. A negative target stays in and counts as 0: (0.4 +
// 0) / 2 = 0.2. A ratio is capped at 1, so 30 of 10 combos give (10/50 + 1) / 2 = 0.6. For None
// and for an unknown requirement nothing is written.
INSTANTIATE_TEST_SUITE_P(
    Requirements, ProgressTest,
    ::testing::Values(
        ProgressCase{"Blocks", Row(0, R::NumberOfBlocksRemoved, 100), 40, 99, 99, 0.4f},
        ProgressCase{"Merges", Row(0, R::NumberOfMerges, 0, 50), 99, 10, 99, 0.2f},
        ProgressCase{"Combos", Row(0, R::NumberOfCombos, 0, 0, 10), 99, 99, 3, 0.3f},
        ProgressCase{"BlocksAndMerges", Row(0, R::NumberOfBlocksAndMerges, 100, 50), 40, 10, 99, 0.3f},
        ProgressCase{"PairWithoutSecondRequirement", Row(0, R::NumberOfBlocksAndMerges, 100, 0), 40, 10, 0,
                     0.4f},
        ProgressCase{"PairWithoutFirstRequirement", Row(0, R::NumberOfBlocksAndCombos, 0, 0, 10), 40, 0, 3,
                     0.3f},
        ProgressCase{"PairWithoutRequirements", Row(0, R::NumberOfMergesAndCombos, 0), 40, 10, 3, 0.0f},
        ProgressCase{"PairWithANegativeRequirement", Row(0, R::NumberOfBlocksAndMerges, 100, -5), 40, 10, 0,
                     0.2f},
        ProgressCase{"RatioAboveOneCountsAsOne", Row(0, R::NumberOfMergesAndCombos, 0, 50, 10), 0, 10, 30,
                     0.6f},
        ProgressCase{"AllWithTwoRequirements", Row(0, R::All, 100, 0, 20), 50, 7, 20, 0.75f},
        ProgressCase{"AllWithThreeRequirements", Row(0, R::All, 100, 30, 20), 50, 15, 10, 0.5f},
        ProgressCase{"AllWithOneRequirement", Row(0, R::All, 0, 0, 20), 50, 15, 5, 0.25f},
        ProgressCase{"AllWithoutRequirements", Row(0, R::All, 0), 50, 15, 5, 0.0f},
        ProgressCase{"None", Row(0, R::None, 100), 40, 10, 3, std::nullopt},
        ProgressCase{"UnknownRequirement", Row(0, static_cast<R>(9), 100), 40, 10, 3, std::nullopt}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(XpManagerTest, LevelsUpFromNinetyNineHundredthsOfProgress) {
    statsVariables.currentLevel.SetValue(2);
    SetCounters(40, 12, 3);
    statsVariables.currentXPLevelTimePassed.SetValue(95);

    // Just under the threshold: the value is stored as given and nothing else happens.
    xp.SetCompletion(0.989f);
    EXPECT_EQ(Level(), 2);
    EXPECT_FLOAT_EQ(progress.Value(), 0.989f);

    // The threshold itself is enough. The level-up sets the progress back to 0, so 0.99 is not
    // what remains in the variable.
    xp.SetCompletion(0.99f);
    EXPECT_THAT(completed, ElementsAre(2)) << "announced with the level just completed";
    EXPECT_EQ(Level(), 3);
    EXPECT_FLOAT_EQ(progress.Value(), 0.0f);
    EXPECT_EQ(statsVariables.currentXpBlocksRemoved.Value(), 0);
    // The live counters are already 0, so these figures come from the snapshots taken as the level
    // ended.
    EXPECT_EQ(stats.ReportCurrentXPLevelBlocks(), 40);
    EXPECT_EQ(stats.ReportCurrentXPMerges(), 12);
    EXPECT_EQ(stats.ReportLevelTime(), 95);
    EXPECT_TRUE(analytics->events.empty()) << "the level-up report is the scene's to send";
}

// The counters' listeners drive the progress one frame after a merge; the zeroed counters
// of the level-up are heard against the old target, which stays until the popup closes.
TEST_F(XpManagerTest, AMergeThatCompletesTheLevelRaisesItOnce) {
    UseTable({Row(0, R::NumberOfBlocksAndMerges, 10, 4), Row(1, R::NumberOfBlocksRemoved, 50)});
    stats.UpdateMergesCount();
    stats.UpdateBlocksRemoved(6);
    Step();
    // Six of 10 blocks and one of 4 merges: (0.6 + 0.25) / 2 = 0.425.
    EXPECT_FLOAT_EQ(progress.Value(), 0.425f);

    for (int merge = 0; merge < 3; ++merge) {
        stats.UpdateMergesCount();
    }
    // With this the counters stand at 10 blocks and 4 merges. Both ratios are 1 and so is their
    // average, which passes 0.99.
    stats.UpdateBlocksRemoved(4);
    Step();
    // The first frame hears the finished counters and raises the level; the second hears the zeros
    // that the level-up wrote. They give progress 0 and must not raise the level again.
    Step();
    EXPECT_THAT(completed, ElementsAre(0));
    EXPECT_EQ(Level(), 1);
    EXPECT_FLOAT_EQ(progress.Value(), 0.0f);
    EXPECT_EQ(xp.CurrentLevelProgressDetails().Level, 0);

    xp.FindProgressTarget();
    EXPECT_EQ(xp.CurrentLevelProgressDetails().Level, 1);
}

struct ListenerCase {
    const char* name;
    R requirements;
    // The counter that changes: 'B', 'M' or 'C', and its new value.
    char counter;
    int value;
    // Nothing: the progress is not worked out again.
    std::optional<float> progress;
};

class ListenerTest : public XpManagerTest, public ::testing::WithParamInterface<ListenerCase> {};

TEST_P(ListenerTest, RecomputesOnlyForCountersThatCount) {
    const ListenerCase& param = GetParam();
    // All three kinds have a target whatever the requirement, so only the requirement decides
    // which counter is heard.
    UseTable({Row(0, param.requirements, 40, 20, 8)});
    progress.SetValue(0.25f);
    // Lets the changes made so far be heard, so that the next frame answers to the one counter
    // changed below.
    Step();
    IntVariable& counter = param.counter == 'B'   ? statsVariables.currentXpBlocksRemoved
                           : param.counter == 'M' ? statsVariables.currentXPLevelMergesCount
                                                  : statsVariables.currentXPLevelCombosCount;
    counter.SetValue(param.value);
    // UpdateProgress is not called here, unlike in ProgressTest: the counter's listener has to
    // work the progress out.
    Step();
    EXPECT_FLOAT_EQ(progress.Value(), param.progress.value_or(0.25f));
}

// Half of a target gives 0.5: 20 of 40 blocks, 10 of 20 merges or 4 of 8 combos. A counter exactly
// at its target is still heard, as in MergesAtTheTarget, where (20/20 + 0/8) / 2 = 0.5. One past
// it, such as 21 of 20 merges, is not, and 0.25 stays. MergesForAll has one ratio of 0.5 among
// three, hence 0.5 / 3.
INSTANTIATE_TEST_SUITE_P(
    Counters, ListenerTest,
    ::testing::Values(
        ListenerCase{"BlocksForBlocks", R::NumberOfBlocksRemoved, 'B', 20, 0.5f},
        ListenerCase{"MergesForBlocks", R::NumberOfBlocksRemoved, 'M', 10, std::nullopt},
        ListenerCase{"CombosForBlocks", R::NumberOfBlocksRemoved, 'C', 4, std::nullopt},
        ListenerCase{"MergesForMerges", R::NumberOfMerges, 'M', 10, 0.5f},
        ListenerCase{"MergesAtTheTarget", R::NumberOfMergesAndCombos, 'M', 20, 0.5f},
        ListenerCase{"MergesPastTheTarget", R::NumberOfMerges, 'M', 21, std::nullopt},
        ListenerCase{"BlocksForMerges", R::NumberOfMerges, 'B', 10, std::nullopt},
        ListenerCase{"CombosForCombos", R::NumberOfCombos, 'C', 4, 0.5f},
        ListenerCase{"CombosPastTheTarget", R::NumberOfCombos, 'C', 9, std::nullopt},
        ListenerCase{"BlocksForMergesAndCombos", R::NumberOfMergesAndCombos, 'B', 10, std::nullopt},
        ListenerCase{"CombosForBlocksAndMerges", R::NumberOfBlocksAndMerges, 'C', 4, std::nullopt},
        ListenerCase{"MergesForBlocksAndCombos", R::NumberOfBlocksAndCombos, 'M', 10, std::nullopt},
        ListenerCase{"MergesForAll", R::All, 'M', 10, 0.5f / 3.0f}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The silent report is about the level just finished: it carries that level's figures,
// and the snapshots read 0 afterwards.
TEST_F(XpManagerTest, ASilentLevelUpChoosesTheNewTargetAndReportsTheFinishedLevel) {
    UseTable({Row(0, R::NumberOfBlocksRemoved, 100), Row(1, R::NumberOfMerges, 0, 30)});
    // Off makes the level-up silent: the manager then does itself what is otherwise left to the
    // scene.
    levelUpStatus.SetValue(false);
    SetCounters(120, 25, 2);
    statsVariables.currentXPLevelTimePassed.SetValue(80);

    xp.UpdateProgress();

    EXPECT_THAT(completed, ElementsAre(0)) << "the bar still hears of it";
    EXPECT_EQ(Level(), 1);
    // No call to FindProgressTarget is needed, unlike after an announced level-up.
    EXPECT_EQ(xp.CurrentLevelProgressDetails().Level, 1);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "silent_level_up");
    // One above the stored level, which is 1 after the raise.
    EXPECT_EQ(analytics->events[0].numbers.at("level"), 2);
    EXPECT_EQ(analytics->events[0].numbers.at("seconds"), 80);
    // The count as played, not cut to the target of 100 as the ratio is.
    EXPECT_EQ(analytics->events[0].numbers.at("current_level_blocks"), 120);
    EXPECT_EQ(analytics->events[0].numbers.at("current_level_merges"), 25);
    EXPECT_EQ(stats.ReportLevelTime(), 0);
    EXPECT_FLOAT_EQ(progress.Value(), 0.0f);
}

TEST_F(XpManagerTest, WithoutATableTheFallbackTargetKeepsTheRequirement) {
    OpenLogChannels channels{{"Core"}, LogLevel::Warn};
    LogCapture log;
    SetCounters(40, 0, 0);
    progress.SetValue(0.1f);

    // The table variable holds nothing yet, so the choice fails, is logged as an error and falls
    // back to a built-in target.
    xp.FindProgressTarget();
    EXPECT_THAT(log.TakeLines(), Contains(LoggedLine{engine::LogSeverity::Error,
                                                     "[CORE] Invalid level progress configuration"}));
    EXPECT_EQ(xp.CurrentLevelProgressDetails(), Row(1, R::None, 100));
    // The fallback has the requirement None, for which no progress is written, so the 40 blocks
    // set above change nothing.
    EXPECT_FLOAT_EQ(progress.Value(), 0.1f) << "a fresh target makes no progress";

    // Gives the current target the requirement All, which the next fallback must keep. The 40
    // blocks count as 1 against a target of 10, and merges and combos give 0, so progress is a
    // third and no level-up comes in between.
    UseTable({Row(0, R::All, 10, 20, 30)});
    // A table without rows is as unusable as no table and leads to the same fallback.
    table.SetValue(LevelProgressSettings{});
    Step();
    EXPECT_EQ(xp.CurrentLevelProgressDetails(), Row(1, R::All, 100));
    // Only blocks have a target in the fallback, so All comes down to 40/100 = 0.4.
    EXPECT_FLOAT_EQ(progress.Value(), 0.4f);
}

TEST_F(XpManagerTest, RefusesMissingWiring) {
    EXPECT_THROW(XpManager({&table, nullptr, &statsVariables.currentLevel, &progress, nullptr, nullptr}),
                 std::invalid_argument);
    EXPECT_THROW(XpManager({&table, &stats, &statsVariables.currentLevel, nullptr, nullptr, nullptr}),
                 std::invalid_argument);
}

TEST(LevelProgressDetailsTest, TextFormNamesTheRequirement) {
    // The line NumberOfBlocksPlaced shows the field NumberOfBlocksRemoved, here 120.
    EXPECT_EQ(Row(3, R::NumberOfBlocksAndCombos, 120, 0, 7).ToString(),
              "[LevelProgressDetails] - CompleteLevelRequirements: NumberOfBlocksAndCombos\n"
              "NumberOfBlocksPlaced: 120\nNumberOfMerges: 0\nNumberOfCombos: 7");
    // A value outside the enum has no name, and its number is given as text.
    EXPECT_EQ(CompleteLevelRequirementsName(static_cast<R>(12)), "12");
}

// The blocks of the first row tell which table was taken: 80 is the remote one, 30 the designers'.
struct RemoteCase {
    const char* name;
    std::string remote;
    int firstRowBlocks;
};

class RemoteTableTest : public progressiontest::ProgressionFixture,
                        public ::testing::WithParamInterface<RemoteCase> {};

// A remote table the rules cannot play by would hold every player's level: the designers'
// table stays instead.
TEST_P(RemoteTableTest, TakesOnlyATableThatCanLevelUp) {
    platform::FakeRemoteConfigService remote;
    // Set before OnEnable, after which the test expects the remote table to have been taken or
    // refused.
    remote.SetValue("level_progress_settings", GetParam().remote);
    LevelProgressSettings_Configurable configurable{
        "level_progress_settings", LevelProgressSettings{{Row(0, R::NumberOfBlocksRemoved, 30)}}, remote,
        nullptr};
    configurable.OnEnable();
    // An assertion, because the optional is dereferenced next.
    ASSERT_TRUE(configurable.Value().has_value());
    EXPECT_EQ(configurable.Value()->LevelDetailsList.front().NumberOfBlocksRemoved,
              GetParam().firstRowBlocks);
}

// The refused tables each fail in another way: a list without rows, no list at all, a requirement
// number that is not known, and text where a number belongs. None may throw out of OnEnable or
// replace the 30 of the designers' row.
INSTANTIATE_TEST_SUITE_P(
    Remote, RemoteTableTest,
    ::testing::Values(RemoteCase{"Valid",
                                 R"({"LevelDetailsList":[{"Level":0,"CompleteRequirements":4,)"
                                 R"("NumberOfBlocksRemoved":80,"NumberOfMerges":20,"NumberOfCombos":0}]})",
                                 80},
                      RemoteCase{"EmptyList", R"({"LevelDetailsList":[]})", 30},
                      RemoteCase{"NoList", R"({})", 30},
                      RemoteCase{"UnknownRequirement",
                                 R"({"LevelDetailsList":[{"Level":0,"CompleteRequirements":8,)"
                                 R"("NumberOfBlocksRemoved":80}]})",
                                 30},
                      RemoteCase{"Unreadable", R"({"LevelDetailsList":[{"Level":"zero"}]})", 30}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The targets a requirement plays by.
std::vector<int> CountedTargets(const LevelProgressDetails& row) {
    switch (row.CompleteRequirements) {
    case R::NumberOfBlocksRemoved:
        return {row.NumberOfBlocksRemoved};
    case R::NumberOfMerges:
        return {row.NumberOfMerges};
    case R::NumberOfCombos:
        return {row.NumberOfCombos};
    case R::NumberOfBlocksAndMerges:
        return {row.NumberOfBlocksRemoved, row.NumberOfMerges};
    case R::NumberOfBlocksAndCombos:
        return {row.NumberOfBlocksRemoved, row.NumberOfCombos};
    case R::NumberOfMergesAndCombos:
        return {row.NumberOfMerges, row.NumberOfCombos};
    case R::All:
        return {row.NumberOfBlocksRemoved, row.NumberOfMerges, row.NumberOfCombos};
    case R::None:
        break;
    }
    // Reached for None and for a value outside the enum. With an empty list any_of is false, so
    // such a row fails the shipped-table test.
    return {};
}

// The shipped table must level a player up at every level: rows in ascending order from
// level 0, each counting something, with no negative target.
TEST_F(XpManagerTest, TheShippedTableLevelsUpAtEveryLevel) {
    // Loads the real table from the engine's resources, so a change to that data can fail this
    // test without a change to the code.
    const std::optional<LevelProgressSettings> shipped = LevelProgressSettings::Load(engine.GetResources());
    ASSERT_TRUE(shipped.has_value());
    const std::vector<LevelProgressDetails>& rows = shipped->LevelDetailsList;
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().Level, 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::vector<int> targets = CountedTargets(rows[i]);
        // One positive target is enough, since targets of 0 are left out of the average. With
        // none, progress would stay at 0 and the level could not be completed.
        EXPECT_TRUE(std::ranges::any_of(targets, [](int target) { return target > 0; }))
            << rows[i].ToString();
        // A negative target counts as 0 but stays in the average. With one of two targets
        // negative, progress could not pass 0.5 and would not reach 0.99.
        EXPECT_TRUE(std::ranges::none_of(targets, [](int target) { return target < 0; }))
            << rows[i].ToString();
        if (i > 0) {
            // The first row at or above the level is taken, so a second row for the same level, or
            // one placed after a higher row, would be passed over at its own level.
            EXPECT_GT(rows[i].Level, rows[i - 1].Level);
        }
    }
}

} // namespace
