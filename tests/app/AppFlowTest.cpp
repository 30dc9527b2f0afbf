#include "app/GameRoot.hpp"
#include "app/LoadingScene.hpp"
#include "board/BoardController.hpp"
#include "board/GameState.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Label.hpp"
#include "platform/DataFolder.hpp"
#include "platform/PreferenceStores.hpp"
#include "platform/Settings.hpp"
#include "shell/GameStartupController.hpp"
#include "shell/MainMenuScreen.hpp"
#include "shell/ProgressBar.hpp"
#include "shell/QueueablePopupsController.hpp"
#include "shell/ui/UIBehaviour_GenericPopup.hpp"
#include "shell/ui/UISystem.hpp"
#include "support/TempFolder.hpp"

#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using Kestrion::Tallyworks::Board::BoardController;
using Kestrion::Tallyworks::Board::GameState;
using Kestrion::Tallyworks::UI::MainMenuScreen;
using Kestrion::Tallyworks::UI::QueueablePopupsController;

constexpr double kFrame = 1.0 / 60.0;

engine::EngineOptions OnClock(engine::ManualClock& clock) {
    engine::EngineOptions options;
    options.clock = &clock;
    options.seed = 11;
    return options;
}

platform::DataFolder OpenFolder(const std::filesystem::path& path) {
    auto folder = platform::DataFolder::Open(path);
    if (!folder) {
        throw std::runtime_error("cannot open " + path.string());
    }
    return std::move(*folder);
}

// The whole app as the binary composes it, headless on a manual clock, from the loading
// scene on. The root goes first and takes the scenes with it.
class AppFlowTest : public ::testing::Test {
protected:
    AppFlowTest() : engine(OnClock(clock)), data(OpenFolder(folder.Path())) {
        engine::Screen::Set(1080, 1920);
    }

    // What the binary does before its first frame; the data folder may be filled first.
    void Launch() {
        root.emplace(engine, data, true);
        root->ConfigureSystems();
        app::RegisterScenes(engine, *root);
        engine.LoadScene(app::kLoadingSceneBuildIndex);
    }

    // Frames until `done` holds; fails the test after `seconds` of game time.
    void StepUntil(const std::function<bool()>& done, double seconds = 5.0) {
        for (double waited = 0; !done(); waited += kFrame) {
            if (waited > seconds) {
                FAIL() << "still waiting after " << seconds << " s";
            }
            engine.Step(kFrame);
        }
    }
    void StepFor(double seconds) { engine.StepFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }

    engine::SceneObject& Object(const std::string& path) {
        engine::SceneObject* found = engine.ActiveScene().Find(path);
        if (found == nullptr) {
            throw std::runtime_error("no object at " + path);
        }
        return *found;
    }
    void Click(const std::string& path) {
        Object(path).GetComponent<engine::ui::Button>()->onClick().Invoke();
    }
    bool Shown(const std::string& path) { return Object(path).ActiveInHierarchy(); }

    UIStateBase* Current() const { return root->Ui()->CurrentState(); }
    GameState State() { return static_cast<GameState>(root->Board().gameState.Value()); }
    BoardController& Board() { return *engine.FindObjectOfType<BoardController>(); }
    // The board as the saved game holds it.
    auto SavedGrid() { return root->BoardData().Value()->Data.value(); }

    // Until the main menu takes presses: open, and its fade-in over.
    void StartUpToTheMenu() {
        Launch();
        auto& menu = root->Shell().mainMenu;
        StepUntil([&] { return Current() == &menu; });
        // The popup queue outlives every scene of the process.
        engine.FindObjectOfType<QueueablePopupsController>()->Reset();
        StepFor(0.3);
    }
    void StartNewGame() {
        StartUpToTheMenu();
        Click("Main Menu/Content/New Game Button");
        StepUntil([&] { return State() == GameState::ReadyForInput; });
        StepFor(1.0);
    }

    testsupport::TempFolder folder{"tallyworks-app"};
    engine::ManualClock clock;
    engine::Engine engine;
    platform::DataFolder data;
    std::optional<app::GameRoot> root;
};

TEST_F(AppFlowTest, LoadingSceneStartsTheServicesThenTheMenuOffersANewGame) {
    Launch();
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_EQ(engine.ActiveScene().Name(), "Loading");
    ASSERT_NE(engine.FindObjectOfType<ProgressBar>(), nullptr);
    StepUntil([&] { return root->SystemsReady(); });
    EXPECT_EQ(engine.ActiveScene().Name(), "Loading");

    auto& menu = root->Shell().mainMenu;
    StepUntil([&] { return Current() == &menu; });
    EXPECT_EQ(engine.ActiveScene().Name(), "Main");
    EXPECT_NE(engine.FindObjectOfType<GameStartupController>(), nullptr) << "it outlives the loading scene";
    EXPECT_TRUE(Shown("Main Menu/Content/New Game Button"));
    EXPECT_FALSE(Shown("Main Menu/Content/Continue"));
    EXPECT_EQ(Object("Main Menu/Content/New Game Button/Caption").GetComponent<engine::ui::Label>()->text(),
              "NEW GAME");
    const auto& events = dynamic_cast<platform::LocalAnalyticsService&>(root->Analytics()).Events();
    EXPECT_EQ(
        std::count_if(events.begin(), events.end(), [](const auto& e) { return e.name == "startup_time"; }),
        1);
}

TEST_F(AppFlowTest, NewGameThenTheBackKeyReturnsToAMenuThatContinuesTheSameBoard) {
    StartNewGame();
    EXPECT_EQ(Current(), &root->Shell().game);
    EXPECT_TRUE(root->Board().gameInProgress.Value());
    const auto dealt = SavedGrid();

    // Not in the middle of a move: the back key waits for the board to settle.
    Board().SetGameState(GameState::ProcessMove);
    engine.Pointer().PushBackKey();
    StepFor(0.1);
    EXPECT_EQ(Current(), &root->Shell().game);
    Board().SetGameState(GameState::ReadyForInput);

    engine.Pointer().PushBackKey();
    StepFor(0.5);
    EXPECT_EQ(Current(), &root->Shell().mainMenu);
    EXPECT_FALSE(Shown("Main Menu/Content/New Game Button"));
    EXPECT_TRUE(Shown("Main Menu/Content/Continue"));

    Click("Main Menu/Content/Continue/Continue Button");
    StepUntil([&] { return State() == GameState::ReadyForInput; });
    EXPECT_EQ(Current(), &root->Shell().game);
    EXPECT_EQ(SavedGrid(), dealt);
    EXPECT_EQ(Board().BoardData().GetValueAtPosition(3, 2), dealt[3][2].PowerOfTwo);
}

TEST_F(AppFlowTest, ANewHighestBlockShowsTheUnlockPopupAndTheBoardTakesInputAfterIt) {
    StartNewGame();
    Board().SetCurrentMaxValue(9);
    StepUntil([&] { return Current() == &root->Shell().blockUnlockedPopup; });
    EXPECT_EQ(State(), GameState::ShowingPopups);
    StepFor(0.3);
    EXPECT_EQ(
        Object("Block Unlocked Popup/Content/Panel/Block/Value").GetComponent<engine::ui::Label>()->text(),
        "512");
    EXPECT_EQ(Object("Block Unlocked Popup/Content/Panel/Title").GetComponent<engine::ui::Label>()->text(),
              "NEW BLOCK!");

    // The back key answers the popup as its OK button would.
    engine.Pointer().PushBackKey();
    StepUntil([&] { return State() == GameState::ReadyForInput; });
    EXPECT_EQ(Current(), &root->Shell().emptyPopup);
    EXPECT_EQ(root->Shell().screensInQueue.Value(), 0);
    StepFor(0.5);
    EXPECT_TRUE(Object("Game Canvas").GetComponent<engine::ui::GraphicRaycaster>()->Enabled());
    EXPECT_EQ(root->Ui()->States(),
              (std::vector<UIStateBase*>{&root->Shell().mainMenu, &root->Shell().game}));
}

TEST_F(AppFlowTest, NewGameWithAGameInProgressAsksFirst) {
    StartNewGame();
    const auto dealt = SavedGrid();
    engine.Pointer().PushBackKey();
    StepFor(0.5);
    auto* question = engine.FindObjectOfType<UIBehaviour_GenericPopup>();
    ASSERT_NE(question, nullptr);

    Click("Main Menu/Content/Continue/New Game Button");
    StepFor(0.3);
    EXPECT_EQ(Current(), &root->Shell().genericPopup);
    EXPECT_EQ(Object("Generic Popup/Content/Panel/Title").GetComponent<engine::ui::Label>()->text(),
              "New game?");
    ASSERT_EQ(question->Buttons().size(), 2u);
    question->Buttons()[1]->GetComponent<engine::ui::Button>()->onClick().Invoke();
    StepFor(0.5);
    EXPECT_EQ(Current(), &root->Shell().mainMenu);
    EXPECT_EQ(SavedGrid(), dealt);

    Click("Main Menu/Content/Continue/New Game Button");
    StepFor(0.3);
    question->Buttons()[0]->GetComponent<engine::ui::Button>()->onClick().Invoke();
    StepUntil([&] { return State() == GameState::ReadyForInput && Current() == &root->Shell().game; });
    StepFor(1.0);
    EXPECT_NE(SavedGrid(), dealt);
    EXPECT_EQ(root->Ui()->States(),
              (std::vector<UIStateBase*>{&root->Shell().mainMenu, &root->Shell().game}));
}

// Bad stored data never stops the game: a saved game whose board cannot be read is
// still offered, and continuing it deals a new board.
TEST_F(AppFlowTest, ContinuingASavedGameWhoseBoardIsUnreadableDealsANewOne) {
    {
        const auto stores = platform::PreferenceStores::Open(data, platform::Settings());
        // Not a first run: the stores are read.
        stores.protectedStore->SetString("usePlayerPrefs", "true");
        stores.protectedStore->SetString("PlayerData_GameInProgress", "True");
        stores.protectedStore->SetString("PlayerData_BoardData", "{\"Data\": [[{\"PowerOfTwo\": ");
        stores.protectedStore->Flush();
    }
    StartUpToTheMenu();
    EXPECT_TRUE(Shown("Main Menu/Content/Continue"));
    Click("Main Menu/Content/Continue/Continue Button");
    StepUntil([&] { return State() == GameState::ReadyForInput; });
    EXPECT_EQ(Current(), &root->Shell().game);
    EXPECT_EQ(SavedGrid().size(), 7u);
    EXPECT_GT(Board().BoardData().GetValueAtPosition(0, 0), 0);
}

TEST_F(AppFlowTest, TheBackKeyOnTheMenuAsksToQuit) {
    StartUpToTheMenu();
    engine.Pointer().PushBackKey();
    StepFor(0.3);
    EXPECT_EQ(Current(), &root->Shell().genericPopup);
    EXPECT_EQ(Object("Generic Popup/Content/Panel/Description").GetComponent<engine::ui::Label>()->text(),
              "Do you want to quit the game?");
    // The corner cross, or the back key, says no.
    engine.Pointer().PushBackKey();
    StepFor(0.3);
    EXPECT_EQ(Current(), &root->Shell().mainMenu);
    EXPECT_FALSE(engine.QuitRequested());

    engine.Pointer().PushBackKey();
    StepFor(0.3);
    engine.FindObjectOfType<UIBehaviour_GenericPopup>()
        ->Buttons()[0]
        ->GetComponent<engine::ui::Button>()
        ->onClick()
        .Invoke();
    EXPECT_TRUE(engine.QuitRequested());
}

// A sequence without the UI system could never show a screen: the game refuses it at
// start-up, as it refuses one that names something unknown.
TEST(AppStartUpTest, SequencesTheGameCannotRunWithAreRefused) {
    for (
        const std::string sequence :
        {R"({"systems": [{"name": "StorageSystem", "dependencies": []}]})",
         R"({"systems": [{"name": "UISystem", "dependencies": []}, {"name": "NoSuchSystem", "dependencies": []}]})"}) {
        testsupport::TempFolder resources{"tallyworks-app-resources"};
        std::ofstream(resources / "GameConfig_Systems.json") << sequence;
        testsupport::TempFolder folder{"tallyworks-app"};
        engine::ManualClock clock;
        engine::EngineOptions options = OnClock(clock);
        options.resourceRoot = resources.Path();
        engine::Engine engine(options);
        const platform::DataFolder data = OpenFolder(folder.Path());
        app::GameRoot root(engine, data, true);
        EXPECT_THROW(root.ConfigureSystems(), std::exception) << sequence;
    }
}

} // namespace
