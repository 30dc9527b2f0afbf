#include "app/AppFlowFixture.hpp"
#include "app/StartFromAssets.hpp"
#include "board/data/BoardDataVariable.hpp"
#include "engine/audio/DesktopHapticBackend.hpp"
#include "engine/audio/Haptics.hpp"
#include "engine/render/PixelProbe.hpp"
#include "framework/serializers/ValueSerializers.hpp"
#include "platform/PreferenceStores.hpp"
#include "platform/Settings.hpp"
#include "support/RunBinary.hpp"
#include "support/SeededPlayer.hpp"

#include <SDL_image.h>
#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using apptest::GameState;
using Kestrion::Tallyworks::ScriptableObjects::BoardDataVariable;
using Kestrion::Tallyworks::ScriptableObjects::BoardStatus;

// The game's way to a new game from a higher block: New Game on the menu of a player whose
// best block ever reached the offer's power opens the offer over the game screen.
class StartFromFlowTest : public apptest::AppFlowFixture {
protected:
    static constexpr const char* kPanel = "Start From Popup/Content/Panel/";
    // The shipped offer: from 1024 on, 128 free, 256 for 50 and 512 for 100 diamonds.
    static constexpr int kRequiredBest = 10;

    static std::string Part(const std::string& path) { return kPanel + path; }
    static std::string Option(int index, const std::string& path = {}) {
        const std::string option = Part("Option " + std::to_string(index));
        return path.empty() ? option : option + "/" + path;
    }

    int Diamonds() { return root->Progress().diamonds.Balance(); }

    // The menu of a player whose best block ever is `best`, holding `diamonds`; then New Game.
    void PressNewGame(int best, int diamonds) {
        StartUpToTheMenu();
        root->Board().persistentAllTimeMaxBlockValue.SetValue(best);
        root->Progress().diamonds.SetValue(diamonds);
        Click("Main Menu/Content/New Game Button");
    }
    void OpenTheOffer(int diamonds) {
        PressNewGame(kRequiredBest, diamonds);
        StepUntil([&] { return Current() == &root->StartFrom().state; });
        StepFor(0.3);
    }
    void WaitForTheBoard() {
        StepUntil([&] { return State() == GameState::ReadyForInput; });
        StepFor(0.3);
    }
    // The middle cell of the 7 x 5 board, where a chosen start block sits.
    int MiddlePower() { return SavedGrid()[3][2].PowerOfTwo; }

    // What the run left on disk under `key`, once it has ended.
    std::string SavedOnDisk(const char* key) {
        root.reset();
        const auto stores = platform::PreferenceStores::Open(data, platform::Settings());
        return stores.protectedStore->GetString(key).value_or("");
    }
    void ExpectAPlainGame() {
        EXPECT_EQ(Current(), &root->Shell().game);
        EXPECT_LT(Board().CurrentMaxValue(), 7) << "a plain board deals small blocks";
        EXPECT_EQ(root->Board().allTimeMaxBlockValue.Value(), 0) << "no start block counts as unlocked";
        EXPECT_EQ(root->Board().nextBlockGoal.Value(), 9);
        EXPECT_EQ(Diamonds(), 100);
        EXPECT_TRUE(root->Board().gameInProgress.Value());
    }
    static std::string SavedDiamonds(int diamonds) {
        return CustomSerializer_ObscuredInt().Serialize(platform::ObscuredInt(diamonds));
    }
};

TEST_F(StartFromFlowTest, ABestOf1024OffersTheShippedOptionsAndTheFreeOneStartsFrom128) {
    OpenTheOffer(100);

    EXPECT_EQ(Text(Option(0, "Card/Block/Value")), "128");
    EXPECT_EQ(Text(Option(1, "Card/Block/Value")), "256");
    EXPECT_EQ(Text(Option(2, "Card/Block/Value")), "512");
    EXPECT_TRUE(Shown(Option(0, "Card/Free")));
    EXPECT_FALSE(Shown(Option(0, "Card/Price")));
    EXPECT_TRUE(Shown(Option(1, "Card/Price")));
    EXPECT_FALSE(Shown(Option(1, "Card/Free")));
    EXPECT_EQ(Text(Option(1, "Card/Price/Amount")), "\u25C6 50");
    EXPECT_EQ(Text(Option(2, "Card/Price/Amount")), "\u25C6 100");
    EXPECT_EQ(Text(Part("Balance Button/Caption")), "\u25C6 100");
    EXPECT_TRUE(Shown(Option(0, "Frame")));
    EXPECT_FALSE(Shown(Option(1, "Frame")));
    EXPECT_FALSE(root->Board().gameInProgress.Value()) << "an empty board is no game to continue";

    Click(Part("Start Button"));
    WaitForTheBoard();

    EXPECT_EQ(Current(), &root->Shell().game);
    EXPECT_EQ(MiddlePower(), 7);
    EXPECT_EQ(root->Board().nextBlockGoal.Value(), 9);
    EXPECT_EQ(Diamonds(), 100);
    EXPECT_EQ(SavedOnDisk("PlayerData_Diamonds"), SavedDiamonds(100));
}

// The option picked is charged once, however often Start is pressed, and its block starts
// the board; the balance and the board are saved.
TEST_F(StartFromFlowTest, APaidOptionIsChargedOnceAndTheBoardStartsFromItsBlock) {
    OpenTheOffer(130);
    Click(Option(2));
    EXPECT_TRUE(Shown(Option(2, "Frame")));
    EXPECT_FALSE(Shown(Option(0, "Frame")));

    Click(Part("Start Button"));
    Click(Part("Start Button"));
    WaitForTheBoard();

    EXPECT_EQ(Diamonds(), 30);
    EXPECT_EQ(MiddlePower(), 9);
    EXPECT_EQ(root->Board().nextBlockGoal.Value(), 10);
    EXPECT_TRUE(root->Board().gameInProgress.Value());
    const std::string board = SavedOnDisk("PlayerData_BoardData");
    BoardDataVariable saved{"PlayerData_BoardData", std::nullopt};
    saved.Serialized_Load(board);
    ASSERT_TRUE(saved.Value() && saved.Value()->Data);
    EXPECT_EQ((*saved.Value()->Data)[3][2].PowerOfTwo, 9);
    const auto stores = platform::PreferenceStores::Open(data, platform::Settings());
    EXPECT_EQ(stores.protectedStore->GetString("PlayerData_Diamonds").value_or(""), SavedDiamonds(30));
}

// Short of diamonds, Start leads to the shop and charges nothing; so does the balance.
TEST_F(StartFromFlowTest, TooFewDiamondsLeadToTheShopAndKeepTheBalance) {
    OpenTheOffer(40);
    Click(Option(1));
    Click(Part("Start Button"));
    StepFor(0.3);

    EXPECT_EQ(Current(), &root->MenuScreens().store);
    EXPECT_EQ(Diamonds(), 40);
    EXPECT_FALSE(root->Board().gameInProgress.Value());
    EXPECT_NE(State(), GameState::ReadyForInput) << "no board was dealt";

    // The store is a full screen that drops the offer from the history: coming back from it
    // must bring the offer back, not a game screen with no board.
    engine.Pointer().PushBackKey();
    StepFor(0.5);
    EXPECT_EQ(Current(), &root->StartFrom().state) << "the offer is still there to take";
    Click(Part("Balance Button"));
    StepFor(0.3);
    EXPECT_EQ(Current(), &root->MenuScreens().store);
    EXPECT_EQ(Diamonds(), 40);
}

// A rewarded video pays for the option picked: its block starts the board at no charge.
TEST_F(StartFromFlowTest, AWatchedVideoStartsFromThePickedBlockForFree) {
    OpenTheOffer(0);
    StepUntil([&] { return Shown(Part("Watch Ad Button")); }, 5.0);
    Click(Option(2));
    Click(Part("Watch Ad Button"));
    WaitForTheBoard();

    EXPECT_EQ(MiddlePower(), 9);
    EXPECT_EQ(Diamonds(), 0);
    EXPECT_EQ(Current(), &root->Shell().game);
}

TEST_F(StartFromFlowTest, TheBackKeyDeclinesTheOfferAndAPlainGameStarts) {
    OpenTheOffer(100);
    engine.Pointer().PushBackKey();
    WaitForTheBoard();
    ExpectAPlainGame();
}

TEST_F(StartFromFlowTest, ABestBelowTheOffersPowerStartsAPlainGame) {
    PressNewGame(kRequiredBest - 1, 100);
    WaitForTheBoard();
    ExpectAPlainGame();
}

// The crown over the score shows while a move makes a new best, and goes when one does not.
TEST_F(StartFromFlowTest, TheScoreCrownShowsOnANewBestOnly) {
    constexpr const char* kCrown = "Game Canvas/Top Elements/Scores/Score Crown";
    StartNewGame();
    ContinueWith(kSnake);
    EXPECT_FALSE(Shown(kCrown));
    root->Board().bestScore.SetValue(platform::BigInteger(0));
    Chain(kSnakeChain);
    WaitForTheBoard();
    EXPECT_TRUE(Shown(kCrown));

    root->Board().bestScore.SetValue(platform::BigInteger(1'000'000'000));
    Chain({{6, 0}, {6, 1}});
    WaitForTheBoard();
    EXPECT_FALSE(Shown(kCrown));
}

// Raising the game's highest block to the unlock power buzzes once, on top of the move's
// tap; a move below it only taps.
TEST_F(StartFromFlowTest, ANewHighestBlockFromTheUnlockPowerOnBuzzes) {
    StartNewGame();
    apptest::Powers board = kSnake;
    board[6][0] = 8;
    board[6][1] = 8;
    ContinueWith(board);
    const auto& haptics = dynamic_cast<const engine::audio::DesktopHapticBackend&>(
        engine.System<engine::audio::Haptics>().Backend());
    const std::size_t before = haptics.Played().size();

    Chain({{6, 0}, {6, 1}});
    StepUntil([&] { return Board().CurrentMaxValue() == 9; });
    StepFor(0.1);

    const std::vector<std::string> played(haptics.Played().begin() + static_cast<std::ptrdiff_t>(before),
                                          haptics.Played().end());
    EXPECT_EQ(std::ranges::count(played, "preset Success"), 1) << "the 512";
}

// The top value draws its picture, not a number: the binary continues a saved board that
// holds one in its top-left cell, and the picture's violet shows round the sign there.
TEST_F(StartFromFlowTest, TheTopValueTileDrawsItsPicture) {
    constexpr int kTop = 60;
    BoardStatus status;
    auto& grid = status.Data.emplace();
    for (int row = 0; row < 7; ++row) {
        auto& cells = grid.emplace_back();
        for (int column = 0; column < 5; ++column) {
            cells.push_back({(row + column) % 2 == 0 ? 1 : 2, row, column, false});
        }
    }
    grid[0][0].PowerOfTwo = kTop;
    const std::filesystem::path dir = folder.Path() / "run";
    testsupport::SeedReturningPlayer(dir);
    {
        BoardDataVariable board{"PlayerData_BoardData", std::nullopt};
        board.SetValue(status);
        const platform::DataFolder seeded = apptest::OpenFolder(dir);
        const auto stores = platform::PreferenceStores::Open(seeded, platform::Settings());
        stores.protectedStore->SetString("PlayerData_BoardData", board.Serialized_Save());
        stores.protectedStore->SetString("PlayerData_GameInProgress", "True");
        // A player who made it: no unlock popups on the way back into the game.
        stores.protectedStore->SetString("PlayerData_AllTimeMaxBlockValue", std::to_string(kTop));
        stores.protectedStore->SetString(
            "PlayerData_CurrentMaxValue",
            CustomSerializer_ObscuredInt().Serialize(platform::ObscuredInt(kTop)));
        stores.protectedStore->Flush();
    }
    const std::filesystem::path shot = dir / "board.png";
    // Continue is the menu's main button while a game is in progress.
    std::ofstream(dir / "script.txt")
        << "wait 8\npress 240 1230\nrelease\nwait 3\nscreenshot " << shot.string() << "\nquit\n";
    const auto run = testsupport::RunProcess(TALLYWORKS_BINARY, {"--headless", "--data-dir", dir.string(),
                                                                 "--replay", (dir / "script.txt").string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    struct SurfaceDeleter {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };
    const std::unique_ptr<SDL_Surface, SurfaceDeleter> loaded(IMG_Load(shot.c_str()));
    ASSERT_TRUE(loaded) << run.output;
    const std::unique_ptr<SDL_Surface, SurfaceDeleter> picture(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    // The cell's centre is (210, 292) on the 1080 x 1920 screen. Three points of the tile's
    // lower half, below the sign: the crown's sparkles may cross one of them.
    int violet = 0;
    for (const int x : {160, 210, 260}) {
        const rendertest::Rgba pixel = rendertest::PixelAt(*picture, x, 292 + 52);
        violet += rendertest::Near(pixel, {100, 48, 141, 255}, 40) ? 1 : 0;
    }
    EXPECT_GE(violet, 2);
}

} // namespace
