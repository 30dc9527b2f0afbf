#include "AppFlowFixture.hpp"
#include "platform/Settings.hpp"
#include "support/RunBinary.hpp"
#include "support/SeededPlayer.hpp"
#include "tutorial/TutorialController.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>

namespace {

using apptest::GameState;
using Kestrion::Tallyworks::Tutorial::TutorialController;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

// The default script's steps, as a new player plays them: the chain each one asks for.
const std::vector<std::vector<apptest::Cell>> kScriptedChains{
    {{0, 0}, {0, 1}},
    {{0, 0}, {0, 1}, {0, 2}},
    {{0, 0}, {0, 1}, {1, 1}, {1, 0}},
};

const std::string kBinary = TALLYWORKS_BINARY;

// The screens a run of the binary on the folder opens, in order.
std::vector<std::string> ScreensOfARun(const std::filesystem::path& folder, const std::string& script) {
    const std::filesystem::path analytics = folder / "analytics.jsonl";
    const auto lines = [&analytics] {
        std::vector<std::string> all;
        std::ifstream in(analytics);
        for (std::string line; std::getline(in, line);) {
            all.push_back(line);
        }
        return all;
    };
    const std::size_t before = lines().size();
    const std::filesystem::path replay = folder.parent_path() / (folder.filename().string() + "-replay.txt");
    std::ofstream(replay) << script;
    const auto run = testsupport::RunProcess(
        kBinary, {"--headless", "--seed", "3", "--data-dir", folder.string(), "--replay", replay.string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> screens;
    const std::vector<std::string> all = lines();
    for (std::size_t i = before; i < all.size(); ++i) {
        const auto to = all[i].find("\"screen_change\"") != std::string::npos ? all[i].find("\"to\":\"")
                                                                              : std::string::npos;
        if (to != std::string::npos) {
            const std::size_t start = to + 6;
            screens.push_back(all[i].substr(start, all[i].find('"', start) - start));
        }
    }
    return screens;
}

// Up to the menu, then its new game (the big button), and the board dealt.
constexpr const char* kMenuThenNewGame = "wait 8\npress 240 1230\nrelease\nwait 3\nquit\n";

class TutorialFlowTest : public apptest::AppFlowFixture {
protected:
    TutorialController& Tutorial() { return *engine.FindObjectOfType<TutorialController>(); }
    bool InTutorial() { return root->Tutorial().tutorialInProgress.Value(); }
    // Until step `index` takes its chain: shown, its blocks laid out, the board waiting.
    void UntilStep(int index) {
        StepUntil([&] {
            const auto* tutorial = engine.FindObjectOfType<TutorialController>();
            return tutorial != nullptr && tutorial->CurrentTutorialStepIndex() == index;
        });
        StepFor(0.5);
        ASSERT_EQ(State(), GameState::ReadyForInput);
    }
    void UntilTheRealGame() {
        StepUntil([&] { return !InTutorial(); }, 10);
        StepUntil(
            [&] { return State() == GameState::ReadyForInput && root->Board().gameInProgress.Value(); });
    }
    bool BoardFull() {
        const auto grid = SavedGrid();
        return std::ranges::all_of(grid, [](const auto& row) {
            return std::ranges::all_of(row, [](const auto& cell) { return cell.PowerOfTwo > 0; });
        });
    }
};

// A first run goes from loading straight into the tutorial; the player plays its chains,
// a wrong one among them, and lands in the real first game on a full board.
TEST_F(TutorialFlowTest, ANewPlayerPlaysTheScriptedChainsAndReachesTheFirstRealGame) {
    LaunchAsNewPlayer();
    StepUntil([&] { return Current() == &root->Tutorial().tutorialState; });
    EXPECT_TRUE(InTutorial());
    EXPECT_FALSE(root->Tutorial().needsToShowTutorial.Value()) << "owed no more, even if the app closes now";
    EXPECT_FALSE(
        Object("Game Canvas/Top Elements/Home Button").GetComponent<engine::ui::Button>()->Interactable());

    UntilStep(0);
    EXPECT_EQ(Text("Tutorial Canvas/Content/Title"), "Connect the blocks");
    Click("Game Canvas/Power Ups/Hammer Button");
    StepFor(0.2);
    EXPECT_NE(Current(), &root->PowerUps().usePowerUp) << "no power-up in the tutorial";
    Chain(kScriptedChains[0]);
    UntilStep(1);
    Chain({{0, 0}, {0, 1}});
    StepFor(0.1);
    EXPECT_EQ(Text("Tutorial Canvas/Content/Title"), "Not quite!");
    EXPECT_EQ(Tutorial().CurrentTutorialStepIndex(), 1) << "the step waits for its own chain";
    EXPECT_EQ(Board().BoardData().GetValueAtPosition(0, 0), 1) << "nothing merged";
    Chain(kScriptedChains[1]);
    UntilStep(2);
    Chain(kScriptedChains[2]);
    UntilTheRealGame();

    EXPECT_TRUE(root->Board().gameInProgress.Value());
    EXPECT_TRUE(BoardFull());
    EXPECT_EQ(root->Board().currentScore.Value().Value(), platform::BigInteger(0))
        << "tutorial merges score nothing";
    EXPECT_TRUE(
        Object("Game Canvas/Top Elements/Home Button").GetComponent<engine::ui::Button>()->Interactable());
    EXPECT_THAT(AnalyticsEvents(), IsSupersetOf({"tutorial_1_step_1", "tutorial_1_step_2",
                                                 "tutorial_1_step_3", "tutorial_1_step_4"}));
    EXPECT_NE(Current(), &root->Tutorial().tutorialState);
}

// The first run never showed the menu, so there is none to go back to: the game's home
// button opens it.
TEST_F(TutorialFlowTest, AfterTheTutorialTheHomeButtonOpensTheMainMenu) {
    LaunchAsNewPlayer();
    for (int step = 0; step < 3; ++step) {
        UntilStep(step);
        Chain(kScriptedChains[static_cast<std::size_t>(step)]);
    }
    UntilTheRealGame();
    StepFor(0.5);
    Click("Game Canvas/Top Elements/Home Button");
    StepUntil([&] { return Current() == &root->Shell().mainMenu; });
    StepFor(0.5);
    EXPECT_TRUE(Shown("Main Menu/Content/Continue"));
}

// The tutorial is owed once: a restart in the middle of it opens the main menu, whose
// new game is a normal one, and so does a restart after it.
TEST_F(TutorialFlowTest, TheTutorialIsOwedOnceAcrossRestarts) {
    LaunchAsNewPlayer();
    UntilStep(0);
    Chain(kScriptedChains[0]);
    UntilStep(1);
    root.reset(); // the app closes in the middle of the tutorial

    EXPECT_THAT(ScreensOfARun(folder.Path(), kMenuThenNewGame), ElementsAre("MainMenu", "Game"));
    const auto stores = platform::PreferenceStores::Open(data, platform::Settings());
    EXPECT_EQ(stores.protectedStore->GetString("PlayerData_GameInProgress"), "True")
        << "a normal game, dealt";
    EXPECT_EQ(stores.protectedStore->GetString(app::TutorialAssets::kNeedsToShowTutorialKey), "False");
}

TEST_F(TutorialFlowTest, AfterTheTutorialARestartOpensTheMainMenu) {
    LaunchAsNewPlayer();
    for (int step = 0; step < 3; ++step) {
        UntilStep(step);
        Chain(kScriptedChains[static_cast<std::size_t>(step)]);
    }
    UntilTheRealGame();
    root.reset();
    EXPECT_THAT(ScreensOfARun(folder.Path(), "wait 5\nquit\n"), ElementsAre("MainMenu"));
}

// Through the binary, as a player's first launch: the replay drags the default script's
// chains where the tutorial lays its blocks out (cells 165 pixels apart around the
// screen's centre line), one wrong chain among them, and the first real game is dealt.
TEST(TutorialReplayTest, AFirstRunPlaysTheWholeTutorialAndReachesTheFirstRealGame) {
    testsupport::TempFolder dir{"tallyworks-tutorial-replay"};
    const std::filesystem::path data = dir.Path() / "data";
    const std::string script = "wait 6.5\n"
                               "press 457 684\nmove 622 684 0.3\nrelease\nwait 2.5\n"
                               "press 375 684\nmove 540 684 0.3\nrelease\nwait 0.5\n"
                               "press 375 684\nmove 540 684 0.3\nmove 705 684 0.3\nrelease\nwait 2.5\n"
                               "press 457 601\nmove 622 601 0.3\nmove 622 766 0.3\nmove 457 766 0.3\n"
                               "release\nwait 6\nquit\n";
    // The consent that the first real game asks for is another test's subject.
    testsupport::SeedConsentGiven(data);
    EXPECT_THAT(ScreensOfARun(data, script), ElementsAre("Game", "TutorialPopup", "EmptyPopup"));
    const auto folder = platform::DataFolder::Open(data);
    ASSERT_TRUE(folder);
    const auto stores = platform::PreferenceStores::Open(*folder, platform::Settings());
    EXPECT_EQ(stores.protectedStore->GetString(app::TutorialAssets::kNeedsToShowTutorialKey), "False");
    EXPECT_EQ(stores.protectedStore->GetString("PlayerData_GameInProgress"), "True");
    std::ifstream in(data / "analytics.jsonl");
    const std::string events{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (const char* step :
         {"tutorial_1_step_1", "tutorial_1_step_2", "tutorial_1_step_3", "tutorial_1_step_4"}) {
        EXPECT_NE(events.find(step), std::string::npos) << step;
    }
}

} // namespace
