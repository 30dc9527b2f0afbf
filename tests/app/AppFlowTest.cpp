#include "ads/AdsSystem.hpp"
#include "app/AppFlowFixture.hpp"
#include "app/GameRoot.hpp"
#include "app/LoadingScene.hpp"
#include "app/SaveNotice.hpp"
#include "board/BoardController.hpp"
#include "board/GameState.hpp"
#include "board/cell/BoardBlock.hpp"
#include "board/cell/EventType.hpp"
#include "board/effects/GratificationAnimationController.hpp"
#include "board/effects/MergeBlockEffect.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Screen.hpp"
#include "engine/WindowFit.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/audio/SilentAudioBackend.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/serializers/ValueSerializers.hpp"
#include "framework/services/CloudTimeSystem.hpp"
#include "platform/DataFolder.hpp"
#include "platform/PreferenceStores.hpp"
#include "platform/Settings.hpp"
#include "shell/GameStartupController.hpp"
#include "shell/MainMenuScreen.hpp"
#include "shell/ProgressBar.hpp"
#include "shell/QueueablePopupsController.hpp"
#include "shell/ui/UIBehaviour_GenericPopup.hpp"
#include "shell/ui/UISystem.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

#include <algorithm>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Kestrion::Tallyworks::Board::BoardController;
using Kestrion::Tallyworks::Board::GameState;
using Kestrion::Tallyworks::Board::GratificationAnimationController;
using Kestrion::Tallyworks::Board::Cell::EventType;
using Kestrion::Tallyworks::UI::MainMenuScreen;
using Kestrion::Tallyworks::UI::QueueablePopupsController;
using ::testing::Each;
using ::testing::Field;
using ::testing::Lt;
// Row then column, top row and left column first.
using apptest::Cell;
using apptest::kFrame;
using apptest::OnClock;
using apptest::OpenFolder;
using apptest::Powers;

class AppFlowTest : public apptest::AppFlowFixture {};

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
    EXPECT_EQ(Object("Main Menu/Content/New Game Button/Caption").GetComponent<engine::ui::Label>()->Text(),
              "NEW GAME");
    const auto& events = dynamic_cast<platform::LocalAnalyticsService&>(root->Analytics()).Events();
    EXPECT_EQ(
        std::count_if(events.begin(), events.end(), [](const auto& e) { return e.name == "startup_time"; }),
        1);
    EXPECT_FALSE(engine.FindObjectOfType<app::SaveNotice>()->Shown()) << "saving works here";
}

TEST_F(AppFlowTest, WhenNothingCanBeSavedThePlayerIsToldOnceOnScreen) {
    std::filesystem::create_directory(folder / "preferences.db"); // no database can be opened there
    Launch();
    engine.Step(kFrame); // the loading scene is built
    engine.Step(kFrame); // and runs its first frame
    const app::SaveNotice* notice = engine.FindObjectOfType<app::SaveNotice>();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->Shown());
    const engine::SceneObject& banner = *notice->Owner().Find("Banner");
    EXPECT_TRUE(banner.ActiveInHierarchy());
    // Nothing saved, not even a finished tutorial: every run is a new player's, so the
    // main scene opens on the tutorial.
    StepUntil([&] { return root->Tutorial().tutorialInProgress.Value(); });
    EXPECT_TRUE(banner.ActiveInHierarchy()) << "the notice stays over the next scene";
    StepFor(app::SaveNotice::kShownSeconds);
    EXPECT_FALSE(banner.ActiveInHierarchy());
    StepFor(2.0);
    EXPECT_FALSE(banner.ActiveInHierarchy()) << "once a run";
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
        Object("Block Unlocked Popup/Content/Panel/Subject/Value").GetComponent<engine::ui::Label>()->Text(),
        "512");
    EXPECT_EQ(Object("Block Unlocked Popup/Content/Panel/Title").GetComponent<engine::ui::Label>()->Text(),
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
    EXPECT_EQ(Object("Generic Popup/Content/Panel/Title").GetComponent<engine::ui::Label>()->Text(),
              "New game?");
    ASSERT_EQ(question->Buttons().size(), 2u);
    question->Buttons()[1]->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    StepFor(0.5);
    EXPECT_EQ(Current(), &root->Shell().mainMenu);
    EXPECT_EQ(SavedGrid(), dealt);

    Click("Main Menu/Content/Continue/New Game Button");
    StepFor(0.3);
    question->Buttons()[0]->GetComponent<engine::ui::Button>()->OnClick().Invoke();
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
    EXPECT_EQ(Object("Generic Popup/Content/Panel/Description").GetComponent<engine::ui::Label>()->Text(),
              "Do you want to quit the game?");
    // The corner cross, or the back key, says no.
    engine.Pointer().PushBackKey();
    StepFor(0.3);
    EXPECT_EQ(Current(), &root->Shell().mainMenu);
    EXPECT_FALSE(engine.QuitRequested());

    engine.Pointer().PushBackKey();
    StepFor(0.3);
    PressGenericPopupButton(0);
    EXPECT_TRUE(engine.QuitRequested());
}

// A long chain: the select ladder climbs a step with every block, the merge pops, the combo
// text shows where the chain ended, and the celebration cheers, pays its diamonds and goes
// by itself. None of it logs a warning or an error.
TEST_F(AppFlowTest, ALongChainClimbsTheLadderShowsItsComboAndCelebratesWithDiamonds) {
    LogCapture log;
    StartNewGame();
    ContinueWith(kSnake);
    // The continued board's start sound, before the chain's.
    StepFor(0.1);
    const int diamonds = root->Progress().diamonds.Balance();
    const std::size_t before = ClipsPlayed().size();
    Chain(kSnakeChain);
    engine.Step(kFrame);
    const std::vector<std::string> all = ClipsPlayed();
    const std::vector<std::string> clips(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    ASSERT_EQ(clips.size(), 9u);
    const std::string firstStep = clips[0].substr(0, clips[0].size() - 4);
    const int start = firstStep.back() - '0';
    EXPECT_LE(start, 3) << "a chain starts in the lower half of the ladder";
    for (int step = 0; step < 8; ++step) {
        EXPECT_EQ(clips[static_cast<std::size_t>(step)],
                  "audio/select_" + std::to_string((start + step) % 8) + ".wav");
    }
    EXPECT_EQ(clips[8], "audio/merge_pop.wav");

    StepFor(0.55);
    const auto& texts = Board().PoolsController().InstantiatedMergeEffects();
    ASSERT_EQ(texts.size(), 1u);
    const engine::SceneObject* combo = texts[0]->Owner().Find("Combo");
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->ActiveInHierarchy());
    EXPECT_EQ(combo->GetComponent<engine::ui::Label>()->Text(), "Combo x8");
    EXPECT_EQ(ClipsPlayed().back(), "audio/combo_chime.wav");

    StepFor(0.5);
    ASSERT_TRUE(Shown("Game Canvas/Celebration"));
    const std::string cheer = Text("Game Canvas/Celebration/Container/Text");
    EXPECT_TRUE(cheer == "GREAT!" || cheer == "AWESOME!") << cheer;
    const int reward = engine.FindObjectOfType<GratificationAnimationController>()->RewardedAmount();
    EXPECT_GE(reward, 1);
    EXPECT_LE(reward, 3);
    StepUntil([&] { return !Shown("Game Canvas/Celebration"); }, 3.0);
    StepFor(1.5); // the diamonds fly into the header as the cheer goes
    EXPECT_EQ(root->Progress().diamonds.Balance(), diamonds + reward);
    EXPECT_EQ(State(), GameState::ReadyForInput);
    EXPECT_THAT(log.TakeLines(), Each(Field(&LoggedLine::severity, Lt(engine::LogSeverity::Warning))));
}

// A desktop player makes the window wide while holding a chain: the play area shrinks
// and moves to the middle, the whole board stays on it, and the chain, held through the
// change, goes on over the board's new place and merges where the pointer lets go.
TEST_F(AppFlowTest, AWindowResizedMidChainKeepsTheBoardAndTheHeldChain) {
    using Kind = engine::input::PointerEvent::Kind;
    engine::WindowFit window = engine::WindowFit::For(720, 1600);
    window.Publish(96.0f);
    StartNewGame();
    ContinueWith(kSnake);
    StepFor(1.0); // until the blocks have dropped into their cells
    // A cell's centre in pixels of the window, as a mouse would find it there.
    const auto atCell = [&](Cell cell) {
        const auto* rect = Board()
                               .BoardData()
                               .CellAt(cell.first, cell.second)
                               ->Block->Owner()
                               .GetComponent<engine::ui::RectTransform>();
        const float scale = rect->ScaleFactor();
        const engine::Vector2 units = rect->Position();
        return window.ToWindow(
            {units.x * scale, static_cast<float>(engine::Screen::Height()) - units.y * scale});
    };
    const auto pointer = [&](Kind kind, Cell cell) {
        engine.Pointer().Push({kind, window.ToScreen(atCell(cell))});
        engine.Step(kFrame);
    };
    pointer(Kind::Down, kSnakeChain[0]);
    pointer(Kind::Move, kSnakeChain[1]);

    window = engine::WindowFit::For(1000, 600);
    window.Publish(96.0f);
    engine.Step(kFrame);
    EXPECT_EQ(root->Board().mergeChainLength.Value(), 2);
    const engine::PixelRect area = window.playArea;
    ASSERT_GT(area.x, 0);
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 5; ++column) {
            const engine::Vector2 centre = atCell({row, column});
            EXPECT_GT(centre.x, static_cast<float>(area.x)) << row << ", " << column;
            EXPECT_LT(centre.x, static_cast<float>(area.x + area.width)) << row << ", " << column;
            EXPECT_GT(centre.y, 0.0f) << row << ", " << column;
            EXPECT_LT(centre.y, static_cast<float>(area.height)) << row << ", " << column;
        }
    }
    pointer(Kind::Move, kSnakeChain[2]);
    pointer(Kind::Move, kSnakeChain[3]);
    EXPECT_EQ(root->Board().mergeChainLength.Value(), 4);
    pointer(Kind::Up, kSnakeChain[3]);
    StepUntil([&] { return State() == GameState::ReadyForInput; });
    // Four 2s make an 8 in the cell the chain ended on.
    EXPECT_EQ(SavedGrid()[0][3].PowerOfTwo, 3);
}

// The move that completes a level fills the bar, and once it has settled the level-up
// popup names the new level under the bar's medal; closing it gives the bar the new level
// and an empty fill, and the medal back.
TEST_F(AppFlowTest, TheMoveThatCompletesALevelOpensTheLevelUpPopupAndClosingItMovesTheBarOn) {
    StartNewGame();
    ContinueWith(kSnake);
    Kestrion::Tallyworks::Utils::StatsVariables& stats = root->Progress().stats;
    // The first level takes 30 blocks.
    stats.currentXpBlocksRemoved.SetValue(28);
    StepFor(0.5);
    EXPECT_EQ(Text("Game Canvas/Level Progress/Level"), "Level 1");

    Chain({{0, 0}, {0, 1}});
    StepUntil([&] { return Current() == &root->Shell().levelUpPopup; });
    StepFor(0.3);
    EXPECT_EQ(stats.currentLevel.Value(), 1);
    EXPECT_EQ(Text("Level Up Popup/Content/Panel/Title"), "LEVEL UP!");
    EXPECT_EQ(Text("Level Up Popup/Content/Panel/Text"), "You reached level 2!");
    EXPECT_TRUE(Shown("Level Up Popup/Content/Panel/Subject/Medal")) << "the bar's medal, borrowed";
    EXPECT_EQ(Text("Game Canvas/Level Progress/Level"), "Level 1") << "until the popup closes";
    const std::vector<std::string> events = AnalyticsEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "level_up"), 1);

    Click("Level Up Popup/Content/Panel/Continue Button");
    StepUntil([&] { return State() == GameState::ReadyForInput; });
    StepFor(0.5);
    EXPECT_EQ(Text("Game Canvas/Level Progress/Level"), "Level 2");
    EXPECT_NE(engine.ActiveScene().Find("Game Canvas/Level Progress/Medal Slot/Medal"), nullptr);
    EXPECT_EQ(root->Progress().currentLevelProgress.Value(), 0.0f);
    EXPECT_EQ(Object("Game Canvas/Level Progress/Fill Background/Fill")
                  .GetComponent<engine::ui::RectTransform>()
                  ->SizeDelta()
                  .x,
              0.0f);
}

// Play time runs while the game screen shows, also once a row of popups has closed over
// it, and stops on the main menu and under a popup; a new game starts its own count.
TEST_F(AppFlowTest, PlayTimeCountsOnTheGameScreenOnlyAndANewGameStartsItsOwn) {
    StartNewGame();
    app::ProgressAssets& progress = root->Progress();
    const int atStart = progress.currentGameTimePassed.Value();
    StepFor(3.0);
    EXPECT_GE(progress.currentGameTimePassed.Value(), atStart + 2);

    engine.Pointer().PushBackKey();
    StepFor(0.5);
    ASSERT_EQ(Current(), &root->Shell().mainMenu);
    const int onLeaving = progress.currentGameTimePassed.Value();
    StepFor(3.0);
    EXPECT_EQ(progress.currentGameTimePassed.Value(), onLeaving);

    Click("Main Menu/Content/Continue/Continue Button");
    StepUntil([&] { return State() == GameState::ReadyForInput; });
    Board().SetCurrentMaxValue(9);
    StepUntil([&] { return Current() == &root->Shell().blockUnlockedPopup; });
    const int underPopup = progress.currentGameTimePassed.Value();
    StepFor(2.0);
    EXPECT_EQ(progress.currentGameTimePassed.Value(), underPopup);
    engine.Pointer().PushBackKey();
    StepUntil([&] { return Current() == &root->Shell().emptyPopup; });
    StepFor(3.0);
    EXPECT_GE(progress.currentGameTimePassed.Value(), underPopup + 2);

    Board().StartNewGame();
    EXPECT_EQ(progress.currentGameTimePassed.Value(), 0);
    EXPECT_EQ(progress.rateMeTimePassed.Value(), 0);
    EXPECT_GT(progress.gameplayTimePassed.Value(), 0) << "the run's time goes on";
    EXPECT_GT(progress.stats.currentXPLevelTimePassed.Value(), 0) << "so does the level's";
}

// The player's progress is read at start, and what a move changes is saved at once.
TEST_F(AppFlowTest, SavedProgressIsReadAtStartAndAMovesChangesAreSaved) {
    const CustomSerializer_ObscuredInt obscured;
    {
        const auto stores = platform::PreferenceStores::Open(data, platform::Settings());
        stores.protectedStore->SetString("usePlayerPrefs", "true");
        stores.protectedStore->SetString("PlayerData_CurrentLevel", "2");
        stores.protectedStore->SetString("PlayerData_AllTimeMergesCount", "41");
        stores.protectedStore->SetString("PlayerData_Diamonds",
                                         obscured.Serialize(platform::ObscuredInt(40)));
        stores.protectedStore->Flush();
    }
    StartNewGame();
    EXPECT_EQ(Text("Game Canvas/Level Progress/Level"), "Level 3");
    EXPECT_EQ(root->Progress().diamonds.Balance(), 40);
    ContinueWith(kSnake);
    Chain({{0, 0}, {0, 1}});
    StepUntil([&] { return State() == GameState::ReadyForInput; });
    StepFor(0.2);
    const float progress = root->Progress().currentLevelProgress.Value();
    EXPECT_GT(progress, 0.0f);
    root.reset();

    const auto stores = platform::PreferenceStores::Open(data, platform::Settings());
    const auto saved = [&stores](const char* key) {
        return stores.protectedStore->GetString(key).value_or("");
    };
    EXPECT_EQ(saved("PlayerData_AllTimeMergesCount"), "42");
    EXPECT_EQ(saved("PlayerData_CurrentXpBlocksRemoved"), "2");
    EXPECT_EQ(saved("PlayerData_CurrentLevel"), "2");
    EXPECT_EQ(saved("PlayerData_Diamonds"), obscured.Serialize(platform::ObscuredInt(40)));
    FloatVariable savedProgress{"PlayerData_CurrentLevelProgress", 0.0f};
    savedProgress.Serialized_Load(saved("PlayerData_CurrentLevelProgress"));
    EXPECT_FLOAT_EQ(savedProgress.Value(), progress);
}

// The engine's pause and resume reach the services: the ads remember when the app went
// away, and the session clock leaves the time in the background out.
TEST_F(AppFlowTest, PauseAndResumeReachTheServices) {
    StartUpToTheMenu();
    const auto* ads = dynamic_cast<const AdsSystem*>(root->Registry().Find(AdsSystem::kSystemName));
    const auto* session = dynamic_cast<const CloudTimeSystem*>(root->Registry().Find("CloudTimeSystem"));
    ASSERT_NE(ads, nullptr);
    ASSERT_NE(session, nullptr);
    EXPECT_LT(ads->pausedAt(), 0.0f);
    const int before = session->SecondsSinceStart();

    engine.SetApplicationPaused(true);
    EXPECT_GE(ads->pausedAt(), 0.0f);
    StepFor(10.0);
    engine.SetApplicationPaused(false);
    StepFor(1.0);
    EXPECT_NEAR(session->SecondsSinceStart(), before + 1, 1);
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
