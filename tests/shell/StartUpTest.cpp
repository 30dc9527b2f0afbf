/*
 * Covers the way from launch to the main menu: the startup time report, the loading bar that leads
 * to the main scene, and the logic that picks the first state once the systems are ready. The
 * first two wait for the same initialization event, which tests invoke by hand, while the last
 * polls a flag. Time comes from a settable clock or from stepped frames, and results are read from
 * a recorder on the analytics bus, the UI state and a list of calls.
 */
#include "engine/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/analytics/CustomAnalyticsShortcuts.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/conditions/Condition.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "platform/DateTime.hpp"
#include "platform/TimeSpan.hpp"
#include "shell/GameStartLogic.hpp"
#include "shell/GameStartupController.hpp"
#include "shell/LoadingSceneController.hpp"
#include "shell/ProgressBar.hpp"
#include "ui/UiStateFixture.hpp"

#include <any>
#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace shelltest {
namespace {

using Kestrion::Packages::Subsystem::Facade;
using ::testing::ElementsAre;

// Keeps the "startup_time" reports that reach the analytics bus.
class StartupTimeRecorder : public Kestrion::Packages::Subsystem::Subsystem {
public:
    // Names the command group this recorder handles, which is how the bus comes to pass it those
    // commands.
    void AddSupportedCommandGroups() override {
        Commands.emplace_back(typeid(Kestrion::Packages::Subsystem::Analytics::CustomAnalyticsCommands));
    }
    std::any ExecuteCommand(const Kestrion::Packages::Subsystem::Command&, const std::any& payload) override {
        // The pointer form of any_cast gives null for a payload of another type, so other
        // analytics commands are ignored instead of throwing. The tuple type has to match exactly.
        if (const auto* event = std::any_cast<std::tuple<std::string, std::string, int>>(&payload)) {
            if (std::get<0>(*event) == "startup_time" && std::get<1>(*event) == "seconds") {
                seconds.push_back(std::get<2>(*event));
            }
        }
        return {};
    }

    std::vector<int> seconds;
};

class StartUpTest : public UiStateFixture {
protected:
    // The bus holds the recorder; the fixture keeps a pointer just to read the results.
    StartUpTest() { analytics = &Facade::Instance()->AddSystem<StartupTimeRecorder>(); }

    SimpleEvent initializeCompleted;
    StartupTimeRecorder* analytics = nullptr;
};

// Times are clock readings in seconds, and the expected value is the whole number of seconds
// reported.
struct StartupCase {
    double pauseAt;
    double pauseLength;
    double completeAt;
    int expected;
};

class StartupTimeTest : public StartUpTest, public ::testing::WithParamInterface<StartupCase> {};

// The report is the completion time less the pause: 13.0 - 10.4 = 2.6 gives 3. Halves go to the
// even neighbour, so 2.5 gives 2 and 3.5 gives 4, and 3.5 - 1.0 = 2.5 gives 2 again.
TEST_P(StartupTimeTest, LeavesOutPausesAndRoundsHalvesToEven) {
    const StartupCase& c = GetParam();
    scene().CreateObject("Startup").AddComponent<GameStartupController>(initializeCompleted);
    clock.Set(c.pauseAt);
    // Cases with length 0 do not pause at all, which also covers a start without any pause events.
    if (c.pauseLength > 0) {
        engine.SetApplicationPaused(true);
        clock.Set(c.pauseAt + c.pauseLength);
        engine.SetApplicationPaused(false);
    }
    clock.Set(c.completeAt);
    initializeCompleted.Invoke();
    // Matching a single element also proves that the time is reported once.
    EXPECT_THAT(analytics->seconds, ElementsAre(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, StartupTimeTest,
                         ::testing::Values(StartupCase{1.0, 10.4, 13.0, 3}, StartupCase{1.0, 0.0, 2.5, 2},
                                           StartupCase{1.0, 0.0, 3.5, 4}, StartupCase{0.5, 1.0, 3.5, 2}));

TEST_F(StartUpTest, CompletionBeforeTheFillEndsFillsTheBarAndActivatesOnce) {
    int mainSceneBuilt = 0;
    // Building the scene is counted, so a second load would be seen even though the active scene's
    // name stayed the same.
    engine.RegisterScene(LoadingSceneController::kMainSceneBuildIndex, "Main",
                         [&](engine::Scene&) { ++mainSceneBuilt; });
    auto& barObject = scene().CreateObject("Bar");
    auto& barRect = barObject.AddComponent<engine::ui::RectTransform>();
    barRect.SetSizeDelta({800, 40});
    auto& fill = barObject.CreateChild("Fill").AddComponent<engine::ui::RectTransform>();
    auto& bar = barObject.AddComponent<ProgressBar>(&fill);
    scene().CreateObject("Loading").AddComponent<LoadingSceneController>(initializeCompleted, bar);

    // After about a second the bar is moving by itself but is still under half, so the jump to
    // full can only come from the event.
    StepFrames(60);
    EXPECT_GT(bar.FillAmount(), 0.0f);
    EXPECT_LT(bar.FillAmount(), 0.5f);
    initializeCompleted.Invoke();
    Step();
    EXPECT_FLOAT_EQ(bar.FillAmount(), 1.0f);
    StepFrames(19); // 0.33 s after the jump
    EXPECT_FLOAT_EQ(bar.FillAmount(), 1.0f);
    EXPECT_EQ(mainSceneBuilt, 0);
    EXPECT_NE(engine.ActiveScene().Name(), "Main");

    // Together with the frames above this makes 23, about 0.38 s after the event. The full bar is
    // thus held for more than 0.33 s before the scene changes.
    StepFrames(3);
    EXPECT_EQ(mainSceneBuilt, 1);
    EXPECT_EQ(engine.ActiveScene().Name(), "Main");
    // One more second shows that the finished loading does not activate the scene again.
    StepFrames(60);
    EXPECT_EQ(mainSceneBuilt, 1);
}

class FixedCondition : public Condition {
public:
    bool IsValid() override { return holds; }
    bool holds = true;
};

class GameStartLogicTest : public StartUpTest {
protected:
    GameStartLogicTest() { continueButton = &scene().CreateObject("Continue"); }

    // Wires the settings to the fixture's members. The lambdas capture the fixture, so changing
    // systemsReady or now after this call still affects the logic.
    GameStartLogic& MakeLogic() {
        GameStartLogicSettings settings;
        settings.allSystemsInitialized = [this] { return systemsReady; };
        settings.mainMenuState = &mainMenu;
        settings.dailyRewardState = &dailyReward;
        settings.gameState = &game;
        // Despite the setting's name, the checks treat this value as the moment the reward falls
        // due.
        settings.lastRewardTimeVariable = &nextRewardTime;
        settings.lastDailyBonusStreak = &streak;
        settings.isNotFirstGameCondition = &notFirstGame;
        settings.gameInProgressVariable = &gameInProgress;
        settings.firstGameSkipToTutorial = &skipToTutorial;
        settings.needsToShowTutorial = &tutorialOwed;
        settings.continueButton = continueButton;
        settings.startNewGame = [this] { calls.push_back("new game"); };
        settings.checkAndReportActiveDays = [this] { calls.push_back("active days"); };
        settings.mainScreenLoaded = &mainScreenLoaded;
        settings.localNow = [this] { return now; };
        return scene().CreateObject("StartLogic").AddComponent<GameStartLogic>(std::move(settings));
    }

    // Has to be declared before now and nextRewardTime, which are initialized from it in
    // declaration order.
    const platform::DateTime dueTime{2026, 3, 2};
    // One hour past due: the reward is on offer, and the streak is not yet a day late.
    platform::DateTime now = dueTime.AddSeconds(3600);
    bool systemsReady = false;
    UIStatePopup dailyReward{"DailyReward", &ui};
    DateTimeVariable nextRewardTime{"next_reward_time", dueTime};
    IntVariable streak{"streak", 4};
    FixedCondition notFirstGame;
    BoolVariable gameInProgress{"game_in_progress", true};
    BoolVariable skipToTutorial{"skip_to_tutorial", true};
    BoolVariable tutorialOwed{"tutorial_owed", false};
    SimpleEvent mainScreenLoaded;
    engine::SceneObject* continueButton = nullptr;
    std::vector<std::string> calls;
};

TEST_F(GameStartLogicTest, WaitsForTheSystemsThenOpensTheMenuWithItsFollowUps) {
    int loaded = 0;
    mainScreenLoaded.Subscribe([&] { ++loaded; });
    gameInProgress.SetValue(false);
    MakeLogic();
    // While the systems are not ready, the loaded event and the frame rate are already dealt with,
    // but the menu stays closed.
    StepFrames(30);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(engine.TargetFrameRate(), 60);
    EXPECT_NE(ui.CurrentState(), &mainMenu);

    systemsReady = true;
    Step();
    EXPECT_EQ(ui.CurrentState(), &mainMenu);
    // The follow-ups come between 18 and 20 frames after the menu, so it is seen for about 0.3 s
    // before the daily reward covers it.
    StepFrames(18);
    EXPECT_TRUE(calls.empty());
    StepFrames(2);
    EXPECT_EQ(ui.CurrentState(), &dailyReward);
    EXPECT_THAT(calls, ElementsAre("active days"));
    EXPECT_FALSE(continueButton->ActiveSelf());
}

TEST_F(GameStartLogicTest, TutorialGameOnlyWhenOwedAndTheRemoteSwitchAgrees) {
    struct Case {
        bool owed;
        bool skip;
        bool tutorialGame;
    };
    for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        calls.clear();
        mainMenu.Activate();
        // Moves off the menu and off the states checked below, so the outcome of one case cannot
        // pass for that of the next.
        fresh.Activate();
        tutorialOwed.SetValue(c.owed);
        skipToTutorial.SetValue(c.skip);
        systemsReady = true;
        GameStartLogic& logic = MakeLogic();
        // Longer than the 20 frames the follow-ups need.
        StepFrames(25);
        if (c.tutorialGame) {
            EXPECT_EQ(ui.CurrentState(), &game);
            // The new game starts before the active days are reported, and the game state stays
            // current with no daily reward on top.
            EXPECT_THAT(calls, ElementsAre("new game", "active days"));
        } else {
            EXPECT_EQ(ui.CurrentState(), &dailyReward) << c.owed << c.skip;
            EXPECT_THAT(calls, ElementsAre("active days")) << c.owed << c.skip;
        }
        logic.Owner().Destroy();
        Step();
    }
}

TEST_F(GameStartLogicTest, DailyCheckResetsTheStreakAfterAWholeDayAndOffersTheRewardOnceDue) {
    struct Case {
        double secondsSinceDue;
        bool notFirst;
        int expectedStreak;
        bool popup;
    };
    // Exactly 86400 seconds late still keeps the streak of 4; half a second more resets it to 0.
    // One minute early changes nothing. In a first game the late streak is reset too, but no popup
    // opens.
    for (const Case& c : {Case{86400.0, true, 4, true}, Case{86400.5, true, 0, true},
                          Case{-60.0, true, 4, false}, Case{90000.0, false, 0, false}}) {
        streak.SetValue(4);
        mainMenu.Activate();
        notFirstGame.holds = c.notFirst;
        now = dueTime.AddSeconds(c.secondsSinceDue);
        GameStartLogic& logic = MakeLogic();
        // Called directly: systemsReady is false and no frame has passed, so the logic has not run
        // this check by itself.
        logic.CheckDailyReward();
        EXPECT_EQ(streak.Value(), c.expectedStreak) << c.secondsSinceDue;
        EXPECT_EQ(ui.CurrentState() == &dailyReward, c.popup) << c.secondsSinceDue;
        logic.Owner().Destroy();
        Step();
    }
}

TEST_F(GameStartLogicTest, ContinueButtonShowsOnlyForASavedGame) {
    GameStartLogic& logic = MakeLogic();
    logic.UpdateButtons();
    EXPECT_TRUE(continueButton->ActiveSelf());
    gameInProgress.SetValue(false);
    logic.UpdateButtons();
    EXPECT_FALSE(continueButton->ActiveSelf());

    GameStartLogicSettings unwired;
    unwired.continueButton = continueButton;
    // Switched on first, so that the check below proves UpdateButtons hides the button when no
    // saved-game variable is set.
    continueButton->SetActive(true);
    scene().CreateObject("Unwired").AddComponent<GameStartLogic>(std::move(unwired)).UpdateButtons();
    EXPECT_FALSE(continueButton->ActiveSelf());
}

} // namespace
} // namespace shelltest
