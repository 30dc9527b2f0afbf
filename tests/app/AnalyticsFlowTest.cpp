#include "AppFlowFixture.hpp"
#include "engine/BuildInfo.hpp"
#include "engine/audio/DesktopHapticBackend.hpp"
#include "engine/audio/Haptics.hpp"
#include "framework/time/TimeOffsetVariable.hpp"
#include "platform/Json.hpp"
#include "shell/ui/UIBehaviour_GenericPopup.hpp"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using apptest::kFrame;
using apptest::Powers;
using Kestrion::Tallyworks::Board::GameState;

// A pair of 256s on the top row; the two 4s of the bottom row keep a move on the board
// whatever a refill brings.
const Powers kPairOf256{{8, 8, 3, 4, 3}, {5, 6, 5, 6, 5}, {3, 4, 3, 4, 3}, {5, 6, 5, 6, 5},
                        {3, 4, 3, 4, 3}, {5, 6, 5, 6, 5}, {2, 2, 3, 4, 3}};
// Not one cell has an equal neighbour.
const Powers kNoMoves{{1, 2, 1, 2, 1}, {3, 4, 3, 4, 3}, {1, 2, 1, 2, 1}, {3, 4, 3, 4, 3},
                      {1, 2, 1, 2, 1}, {3, 4, 3, 4, 3}, {1, 2, 1, 2, 1}};

class AnalyticsFlowTest : public apptest::AppFlowFixture {
protected:
    // Every record of a service's file in the data folder, in order: what the service
    // received, across runs.
    std::vector<platform::Json> Records(const char* file) {
        std::vector<platform::Json> records;
        std::ifstream in(folder.Path() / file);
        for (std::string line; std::getline(in, line);) {
            records.push_back(platform::ParseJson(line).value());
        }
        return records;
    }
    std::vector<platform::Json> Events(const std::string& name) {
        std::vector<platform::Json> events;
        for (platform::Json& record : Records("analytics.jsonl")) {
            if (record["kind"] == "event" && record["name"] == name) {
                events.push_back(std::move(record["parameters"]));
            }
        }
        return events;
    }
    std::size_t AttributionEvents(const std::string& name) {
        std::size_t count = 0;
        for (const platform::Json& record : Records("attribution.jsonl")) {
            count += record["kind"] == "event" && record["name"] == name ? 1 : 0;
        }
        return count;
    }
    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const platform::Json& record : Records("analytics.jsonl")) {
            if (record["kind"] == "event") {
                names.push_back(record["name"].get<std::string>());
            }
        }
        return names;
    }

    // The app quits and starts again on the same data folder; the clock goes on. The
    // fixture's engine cannot run again once shut down, so a new one takes its place.
    void Restart() {
        root.reset();
        std::destroy_at(&engine);
        std::construct_at(&engine, apptest::OnClock(clock));
        engine::Screen::Set(1080, 1920);
    }

    template <class V>
    V& Variable(const char* key) {
        const PersistedVariable* found = root->Variables().Find(key);
        EXPECT_NE(found, nullptr) << key;
        return dynamic_cast<V&>(*found->serialized);
    }

    // The move that makes the top pair a 512, after the player's best so far was a 256.
    void MergeTopPairAfterA256Record() {
        ContinueWith(kPairOf256);
        root->Board().allTimeMaxBlockValue.SetValue(8);
        Chain({{0, 0}, {0, 1}});
        StepFor(1.0);
    }
};

TEST_F(AnalyticsFlowTest, AFreshInstallCountsItsFirstActiveDayAMomentAfterTheMenuOpens) {
    Launch();
    StepUntil([&] { return Current() == &root->Shell().mainMenu; });
    StepFor(0.3);
    EXPECT_TRUE(Events("active_days").empty());
    StepFor(0.05);
    ASSERT_EQ(Events("active_days").size(), 1u);
    EXPECT_EQ(Events("active_days")[0], (platform::Json{{"num", 1}}));

    // Later the same day: not a new active day.
    Restart();
    StartUpToTheMenu();
    StepFor(0.5);
    EXPECT_EQ(Events("active_days").size(), 1u);
}

// A new game, its first merge and the way home, with the counters every game event carries.
TEST_F(AnalyticsFlowTest, ANewGameItsFirstMergeAndTheWayHomeAreReported) {
    StartNewGame();
    ASSERT_EQ(Events("game_start").size(), 1u);
    EXPECT_EQ(Events("game_start")[0],
              (platform::Json{{"level", 0}, {"games_played", 1}, {"game_lang", "English"}}));

    ContinueWith(kSnake);
    const auto& haptics = dynamic_cast<const engine::audio::DesktopHapticBackend&>(
        engine.System<engine::audio::Haptics>().Backend());
    const std::size_t tapsBefore = haptics.Played().size();
    Chain(kSnakeChain);
    engine.Step(kFrame);
    // Counted at the release: eight blocks reach the milestone of five.
    EXPECT_EQ(Events("blocks_removed"), (std::vector<platform::Json>{{{"amount", 5}}}));
    StepUntil([&] { return State() == GameState::ReadyForInput; });
    EXPECT_EQ(std::vector<std::string>(haptics.Played().begin() + static_cast<std::ptrdiff_t>(tapsBefore),
                                       haptics.Played().end()),
              std::vector<std::string>{"preset LightImpact"})
        << "the completed move taps once";

    StepFor(0.5);
    Click("Game Canvas/Top Elements/Home Button");
    StepFor(0.5);
    EXPECT_EQ(Current(), &root->Shell().mainMenu);
    const std::vector<platform::Json> home = Events("pageview_home");
    ASSERT_EQ(home.size(), 1u);
    EXPECT_EQ(home[0]["games_played"], 1);
    EXPECT_EQ(home[0]["moves"], 8);
    EXPECT_EQ(home[0]["highest_block"], kHighestOfBoard);
    EXPECT_EQ(home[0]["all_time_merge_count"], 1);
    EXPECT_EQ(home[0]["score"].get<std::string>().size(), 12u);
}

// Unlocking a new best block reports it to analytics and to attribution; the attribution
// report is once per install, while analytics hears of every game's unlock.
TEST_F(AnalyticsFlowTest, ANewHighestBlockIsReportedOnceAndAttributedOncePerInstall) {
    StartNewGame();
    MergeTopPairAfterA256Record();
    EXPECT_EQ(Events("block_unlock_9").size(), 1u);
    EXPECT_EQ(AttributionEvents("block_unlocked_9"), 1u);
    // The unlock popup's opening and closing, with the game's counters.
    StepUntil([&] { return Current() == &root->Shell().blockUnlockedPopup; });
    StepFor(0.3);
    ASSERT_EQ(Events("block_unlock").size(), 1u);
    EXPECT_EQ(Events("block_unlock")[0]["rewarded_available"], 0);
    EXPECT_EQ(Events("block_unlock")[0]["highest_block"], 9);
    Click("Block Unlocked Popup/Content/Panel/OK Button");
    StepFor(0.5);
    ASSERT_EQ(Events("block_unlock_close").size(), 1u);
    EXPECT_EQ(Events("block_unlock_close")[0]["rewarded_used"], 0);

    // The record survives the restart: making a 512 again in the continued game is no news.
    Restart();
    StartUpToTheMenu();
    ContinueWith(kPairOf256);
    Chain({{0, 0}, {0, 1}});
    StepFor(1.0);
    EXPECT_EQ(Events("block_unlock_9").size(), 1u);
    EXPECT_EQ(AttributionEvents("block_unlocked_9"), 1u);

    // A later game's first 512 is a new unlock for analytics, but attribution already has it.
    MergeTopPairAfterA256Record();
    EXPECT_EQ(Events("block_unlock_9").size(), 2u);
    EXPECT_EQ(AttributionEvents("block_unlocked_9"), 1u);
}

// A game that ran out of moves is closed as such when the player starts the next one, and
// the next one counts as the second game.
TEST_F(AnalyticsFlowTest, TheNextGameClosesAGameThatRanOutOfMoves) {
    StartNewGame();
    ContinueWith(kSnake);
    Chain(kSnakeChain);
    StepUntil([&] { return State() == GameState::ReadyForInput; });
    // As a restart would continue a saved board that has no move left.
    Kestrion::Tallyworks::ScriptableObjects::BoardStatus status;
    auto& grid = status.Data.emplace();
    for (std::size_t row = 0; row < kNoMoves.size(); ++row) {
        auto& cells = grid.emplace_back();
        for (std::size_t column = 0; column < kNoMoves[row].size(); ++column) {
            cells.push_back({kNoMoves[row][column], static_cast<int>(row), static_cast<int>(column), false});
        }
    }
    root->BoardData().SetValue(status);
    Board().ContinueExistingGame();
    StepFor(0.1);
    ASSERT_EQ(State(), GameState::GameOver);
    StepFor(1.0);
    Click("Game Canvas/Top Elements/Home Button");
    StepFor(0.5);
    Click("Main Menu/Content/Continue/New Game Button");
    StepFor(0.5);
    ASSERT_EQ(Current(), &root->Shell().genericPopup);
    PressGenericPopupButton(0);
    StepUntil([&] { return State() == GameState::ReadyForInput; });

    const std::vector<platform::Json> ends = Events("game_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["status"], "game_over");
    EXPECT_EQ(ends[0]["moves"], 8);
    EXPECT_EQ(ends[0]["game_lang"], "English");
    ASSERT_EQ(Events("game_start").size(), 2u);
    EXPECT_EQ(Events("game_start")[1]["games_played"], 2);
    const std::vector<std::string> names = EventNames();
    EXPECT_LT(std::ranges::find(names, "game_end") - names.begin(),
              std::ranges::find(names.rbegin(), names.rend(), "game_start").base() - names.begin())
        << "the old game ends before the new one starts";
}

// What the player set and what the first start recorded come back after a restart, and the
// restart is a second session.
TEST_F(AnalyticsFlowTest, ARestartKeepsThePlayersSwitchesAndTheInstallRecords) {
    StartUpToTheMenu();
    Variable<BoolVariable>("PlayerData_Sound").SetValue(false);
    Variable<BoolVariable>("PlayerData_Music").SetValue(false);
    Variable<BoolVariable>("PlayerData_Vibration").SetValue(false);
    Variable<TimeOffsetVariable>("PlayerData_TimeOffset").SetValue(TimerOffset{1, 2, 3, 4});
    const auto firstOpen =
        Variable<Kestrion::Tallyworks::Analytics::LongVariable>("PlayerData_FirstOpenTimestamp").Value();
    EXPECT_GT(firstOpen, 0);
    EXPECT_EQ(Variable<IntVariable>("PlayerData_SessionCount").Value(), 1);
    StepFor(0.1);

    Restart();
    clock.Advance(60.0);
    StartUpToTheMenu();
    EXPECT_FALSE(Variable<BoolVariable>("PlayerData_Sound").Value());
    EXPECT_FALSE(Variable<BoolVariable>("PlayerData_Music").Value());
    EXPECT_FALSE(Variable<BoolVariable>("PlayerData_Vibration").Value());
    EXPECT_EQ(Variable<TimeOffsetVariable>("PlayerData_TimeOffset").Value(), (TimerOffset{1, 2, 3, 4}));
    EXPECT_EQ(
        Variable<Kestrion::Tallyworks::Analytics::LongVariable>("PlayerData_FirstOpenTimestamp").Value(),
        firstOpen);
    EXPECT_EQ(Variable<IntVariable>("PlayerData_SessionCount").Value(), 2);
    // An install that starts with this build records it as its first.
    EXPECT_EQ(Variable<StringVariable>("PlayerData_FirstInstalledVersion").Value(), engine::build::kVersion);
}

// A device with saved data from a build that kept no first-install record was installed
// before this one: its rules treat it as an early player, not a fresh install.
TEST_F(AnalyticsFlowTest, AnUpgradedDeviceRecordsTheFirstVersionWithoutTheRecord) {
    {
        const auto stores = platform::PreferenceStores::Open(data, platform::Settings());
        stores.protectedStore->SetString("usePlayerPrefs", "true");
        stores.protectedStore->SetString("PlayerData_CurrentLevel", "3");
        stores.protectedStore->Flush();
    }
    StartUpToTheMenu();
    EXPECT_EQ(Variable<StringVariable>("PlayerData_FirstInstalledVersion").Value(), "1.0.0");
}

} // namespace
