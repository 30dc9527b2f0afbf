/*
 * Checks that a game root, once destroyed, leaves no shared state for the next one in the same
 * process. RunToTheMenu builds a whole run inside one scope and changes as many globals as it can;
 * leaving the scope tears it down. ExpectNothingLeft then looks at those globals from outside,
 * before, between and after two such runs.
 */
#include "app/GameRoot.hpp"

#include "app/LoadingScene.hpp"
#include "board/cell/BlockVisualsHelper.hpp"
#include "engine/Context.hpp"
#include "engine/Engine.hpp"
#include "engine/Screen.hpp"
#include "framework/Dispatcher.hpp"
#include "framework/LoggersDispatcher.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/time/TimeUpdaterConfig.hpp"
#include "platform/DataFolder.hpp"
#include "platform/PlatformContext.hpp"
#include "shell/ui/UIBehaviour.hpp"
#include "shell/ui/UISystem.hpp"
#include "support/SeededPlayer.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using Kestrion::Packages::Subsystem::Facade;
using Kestrion::Tallyworks::Board::Cell::BlockVisualsHelper;

constexpr double kFrame = 1.0 / 60.0;

// Nothing of a run is left: no context, no engine, and every name a root shares reads empty.
void ExpectNothingLeft() {
    EXPECT_EQ(engine::Context::Current(), nullptr);
    EXPECT_EQ(platform::PlatformContext::Current(), nullptr);
    EXPECT_EQ(engine::Engine::Current(), nullptr);
    EXPECT_EQ(engine::Screen::Width(), 1080);
    EXPECT_EQ(engine::Screen::Height(), 1920);
    EXPECT_EQ(Facade::Instance(), nullptr);
    EXPECT_EQ(Dispatcher::Instance(), nullptr);
    EXPECT_EQ(LoggersDispatcher::Instance(), nullptr);
    EXPECT_FALSE(BlockVisualsHelper::Initialized());
}

// One run as the binary makes it, up to the main menu, leaving behind all it can: a screen
// size of its own, the bus, the dispatchers, the block tables, the states' transitions.
void RunToTheMenu() {
    // Locals are destroyed in reverse order: the root goes before the engine it refers to, and the
    // engine before the clock it holds a pointer to.
    testsupport::TempFolder folder{"tallyworks-root"};
    engine::ManualClock clock;
    engine::EngineOptions options;
    options.clock = &clock;
    options.seed = 5;
    engine::Engine engine(options);
    EXPECT_EQ(engine::Screen::Width(), 1080) << "a new engine has the default screen";
    // Differs from the default 1080 by 1920, so a size that outlived the engine would be noticed.
    engine::Screen::Set(800, 600);
    // Seeded before the root is built, so that the run finds a finished tutorial and goes on to
    // the main menu.
    testsupport::SeedFinishedTutorial(folder.Path());
    auto data = platform::DataFolder::Open(folder.Path());
    ASSERT_TRUE(data.has_value());

    app::GameRoot root(engine, *data, true);
    EXPECT_EQ(Facade::Instance(), nullptr) << "no bus before the systems are made";
    // This list and the cloud time below are not covered by ExpectNothingLeft; the second run's
    // start checks them.
    EXPECT_TRUE(UIBehaviour::StatesWithTransitions().empty());
    EXPECT_EQ(TimeUpdaterConfig::Shared().CloudTime(), nullptr);
    // Compares addresses, so tables still pointing into the first root would fail in the second
    // run.
    EXPECT_EQ(BlockVisualsHelper::PossibleValues(), &root.Board().possibleValues) << "this root's tables";

    root.ConfigureSystems();
    app::RegisterScenes(engine, root);
    engine.LoadScene(app::kLoadingSceneBuildIndex);
    // Counts simulated time, not real time: 10 seconds at 60 frames a second gives up after about
    // 600 steps.
    for (double waited = 0; root.Ui()->CurrentState() != &root.Shell().mainMenu; waited += kFrame) {
        ASSERT_LT(waited, 10.0) << "the menu never opened";
        engine.Step(kFrame);
    }
    // Shows that the run really did set the shared state; otherwise finding it empty afterwards
    // would prove nothing.
    EXPECT_NE(Facade::Instance(), nullptr);
    EXPECT_NE(Dispatcher::Instance(), nullptr);
    EXPECT_FALSE(UIBehaviour::StatesWithTransitions().empty());
    EXPECT_EQ(engine::Screen::Width(), 800);
}

TEST(GameRootTest, RootsOneAfterAnotherEachStartFromNothing) {
    ExpectNothingLeft();
    RunToTheMenu();
    ExpectNothingLeft();
    RunToTheMenu();
    ExpectNothingLeft();
}

} // namespace
