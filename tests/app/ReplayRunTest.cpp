#include "board/data/BoardDataVariable.hpp"
#include "engine/render/PixelProbe.hpp"
#include "platform/DataFolder.hpp"
#include "platform/PreferenceStores.hpp"
#include "platform/Settings.hpp"
#include "support/RunBinary.hpp"
#include "support/SeededPlayer.hpp"

#include <SDL_image.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>

namespace {

namespace fs = std::filesystem;
using Kestrion::Tallyworks::ScriptableObjects::BoardDataVariable;
using Kestrion::Tallyworks::ScriptableObjects::BoardStatus;
using rendertest::Near;
using rendertest::PixelAt;
using rendertest::Rgba;
// Row then column, top row and left column first.
using Cell = std::pair<int, int>;

const std::string kBinary = TALLYWORKS_BINARY;
const Rgba kEmptyFrame{24, 28, 40, 255};
const Rgba kBoardBackground{27, 31, 59, 255};

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Picture = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Picture LoadPng(const fs::path& path) {
    const Picture loaded(IMG_Load(path.c_str()));
    if (!loaded) {
        return nullptr;
    }
    return Picture(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

class ReplayRunTest : public ::testing::Test {
protected:
    ReplayRunTest() : dir(fs::temp_directory_path() / ("tallyworks-replay-" + std::to_string(getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~ReplayRunTest() override { fs::remove_all(dir); }

    fs::path Script(const std::string& text) const {
        const fs::path path = dir / "script.txt";
        std::ofstream(path) << text;
        return path;
    }

    fs::path dir;
};

// Cell centres on a 1080 x 1920 screen showing the 720-unit game canvas (1.5 pixels a
// unit): the 7 x 5 board of 110-unit cells hangs 140 units below the top, under the
// header, the level bar and two separators, its top-left cell centred at (210, 292).
constexpr int kCellPixels = 165;
int CellX(int column) {
    return 210 + kCellPixels * column;
}
int CellY(int row) {
    return 292 + kCellPixels * row;
}
// Beside the number, where only the tile's colour shows.
constexpr int kBesideNumber = 62;

BoardStatus::Grid SavedBoard(const fs::path& dataDir) {
    const auto folder = platform::DataFolder::Open(dataDir);
    if (!folder) {
        return {};
    }
    const auto stores = platform::PreferenceStores::Open(*folder, platform::Settings());
    const auto text = stores.protectedStore->GetString("PlayerData_BoardData");
    if (!text) {
        return {};
    }
    BoardDataVariable saved{"PlayerData_BoardData", std::nullopt};
    saved.Serialized_Load(*text);
    return saved.Value() && saved.Value()->Data ? *saved.Value()->Data : BoardStatus::Grid{};
}

int PowerAt(const BoardStatus::Grid& grid, Cell cell) {
    return grid[static_cast<std::size_t>(cell.first)][static_cast<std::size_t>(cell.second)].PowerOfTwo;
}

// Two side-by-side or stacked cells of one power, the second to the right or below.
std::optional<std::pair<Cell, Cell>> EqualNeighbours(const BoardStatus::Grid& grid) {
    for (int row = 0; row < static_cast<int>(grid.size()); ++row) {
        for (int column = 0; column < static_cast<int>(grid[0].size()); ++column) {
            for (const Cell& next : {Cell{row, column + 1}, Cell{row + 1, column}}) {
                if (next.first < static_cast<int>(grid.size()) &&
                    next.second < static_cast<int>(grid[0].size()) &&
                    PowerAt(grid, {row, column}) == PowerAt(grid, next)) {
                    return std::pair{Cell{row, column}, next};
                }
            }
        }
    }
    return std::nullopt;
}

// The main menu's buttons, at points of their faces clear of the captions: the big
// button (new game on a first run, continue in its place while a game is in progress)
// and the smaller new-game button under continue.
constexpr int kMainButtonX = 240;
constexpr int kMainButtonY = 1230;
constexpr int kRestartButtonX = 320;
constexpr int kRestartButtonY = 1455;
const Rgba kNewGameColor{46, 204, 113, 255};
const Rgba kContinueColor{52, 152, 219, 255};
const Rgba kRestartColor{60, 68, 112, 255};

std::string At(int x, int y) {
    return std::to_string(x) + " " + std::to_string(y);
}
std::string AtCell(Cell cell) {
    return At(CellX(cell.second), CellY(cell.first));
}

// Start-up and a new board each take well under these; a slow machine draws fewer
// frames in the time but the game's waits still end. The menu takes no press until its
// opening triggers have run, so a sanitizer build on a loaded machine needs the margin.
constexpr const char* kUntilTheMenuIsUp = "wait 8\n";
constexpr const char* kUntilTheBoardHasSettled = "wait 3\n";

std::string Text(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Launch, loading, the main menu, a game and back, over three runs on one data folder:
// a first run offers only a new game; the board it deals is saved; a later run offers
// to continue it, a chain merges there, the back key returns to the menu that still
// offers to continue, and a restart continues the very same board.
TEST_F(ReplayRunTest, FirstRunStartsANewGameAndLaterRunsContinueTheSameBoard) {
    const fs::path data = dir / "data";
    testsupport::SeedReturningPlayer(data);
    const fs::path firstMenu = dir / "first-menu.png";
    const fs::path dealt = dir / "dealt.png";
    const auto first = testsupport::RunProcess(
        kBinary, {"--headless", "--seed", "7", "--data-dir", data.string(), "--replay",
                  Script(std::string(kUntilTheMenuIsUp) + "screenshot " + firstMenu.string() + "\npress " +
                         At(kMainButtonX, kMainButtonY) + "\nrelease\n" + kUntilTheBoardHasSettled +
                         "screenshot " + dealt.string() + "\n")
                      .string()});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    {
        const Picture menu = LoadPng(firstMenu);
        ASSERT_TRUE(menu) << IMG_GetError();
        EXPECT_TRUE(Near(PixelAt(*menu, kMainButtonX, kMainButtonY), kNewGameColor, 6))
            << PixelAt(*menu, kMainButtonX, kMainButtonY);
        EXPECT_FALSE(Near(PixelAt(*menu, kRestartButtonX, kRestartButtonY), kRestartColor, 12))
            << "no game to continue yet";
    }
    EXPECT_NE(Text(data / "analytics.jsonl").find("\"startup_time\""), std::string::npos);
    const BoardStatus::Grid started = SavedBoard(data);
    ASSERT_EQ(started.size(), 7u) << first.output;
    ASSERT_EQ(started[0].size(), 5u);
    {
        const Picture board = LoadPng(dealt);
        ASSERT_TRUE(board) << IMG_GetError();
        for (const Cell& cell : {Cell{0, 0}, Cell{0, 4}, Cell{3, 2}, Cell{6, 0}, Cell{6, 4}}) {
            EXPECT_GT(PowerAt(started, cell), 0);
            const Rgba tile = PixelAt(*board, CellX(cell.second) - kBesideNumber, CellY(cell.first));
            EXPECT_FALSE(Near(tile, kEmptyFrame, 12)) << tile;
            EXPECT_FALSE(Near(tile, kBoardBackground, 12)) << tile;
        }
    }

    const auto pair = EqualNeighbours(started);
    ASSERT_TRUE(pair) << "seed 7 deals a board without a move";
    const auto [from, to] = *pair;
    const fs::path continueMenu = dir / "continue-menu.png";
    const fs::path merged = dir / "merged.png";
    const fs::path backMenu = dir / "back-menu.png";
    const fs::path held = dir / "held.png";
    const auto second = testsupport::RunProcess(
        kBinary, {"--headless", "--seed", "7", "--data-dir", data.string(), "--replay",
                  Script(std::string(kUntilTheMenuIsUp) + "screenshot " + continueMenu.string() + "\npress " +
                         At(kMainButtonX, kMainButtonY) + "\nrelease\n" + kUntilTheBoardHasSettled +
                         "press " + AtCell(from) + "\nmove " + AtCell(to) + " 0.2\nwait 0.1\nscreenshot " +
                         held.string() + "\nrelease\nwait 2\nscreenshot " + merged.string() +
                         "\nback\nwait 1.5\nscreenshot " + backMenu.string() + "\n")
                      .string()});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    {
        // The screenshot before the release shows the chain still held: the header's middle
        // previews the block it merges into, where the scores show once it is released.
        const Picture holding = LoadPng(held);
        const Picture released = LoadPng(merged);
        ASSERT_TRUE(holding && released) << IMG_GetError();
        EXPECT_FALSE(Near(PixelAt(*holding, 540, 45), kEmptyFrame, 12)) << PixelAt(*holding, 540, 45);
        EXPECT_TRUE(Near(PixelAt(*released, 540, 45), kEmptyFrame, 12)) << PixelAt(*released, 540, 45);
    }
    for (const fs::path& shot : {continueMenu, backMenu}) {
        const Picture menu = LoadPng(shot);
        ASSERT_TRUE(menu) << IMG_GetError();
        EXPECT_TRUE(Near(PixelAt(*menu, kMainButtonX, kMainButtonY), kContinueColor, 6)) << shot;
        EXPECT_TRUE(Near(PixelAt(*menu, kRestartButtonX, kRestartButtonY), kRestartColor, 6)) << shot;
    }
    const BoardStatus::Grid afterMerge = SavedBoard(data);
    ASSERT_EQ(afterMerge.size(), 7u);
    EXPECT_EQ(PowerAt(afterMerge, to), PowerAt(started, to) + 1) << second.output;

    const fs::path restarted = dir / "restarted.png";
    const auto third = testsupport::RunProcess(
        kBinary, {"--headless", "--data-dir", data.string(), "--replay",
                  Script(std::string(kUntilTheMenuIsUp) + "press " + At(kMainButtonX, kMainButtonY) +
                         "\nrelease\n" + kUntilTheBoardHasSettled + "screenshot " + restarted.string() + "\n")
                      .string()});
    ASSERT_EQ(third.exitCode, 0) << third.output;
    EXPECT_EQ(SavedBoard(data), afterMerge);
    const Picture before = LoadPng(merged);
    const Picture after = LoadPng(restarted);
    ASSERT_TRUE(before && after) << IMG_GetError();
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 5; ++column) {
            const Rgba shown = PixelAt(*before, CellX(column) - kBesideNumber, CellY(row));
            EXPECT_TRUE(Near(PixelAt(*after, CellX(column) - kBesideNumber, CellY(row)), shown, 12))
                << "cell " << row << ", " << column << ": " << shown;
        }
    }
}

TEST_F(ReplayRunTest, BadScriptLineStopsBeforeTheGameStarts) {
    const fs::path data = dir / "data";
    const auto script = Script("press 540 860\nhover 1 2\n");
    const auto result = testsupport::RunProcess(
        kBinary, {"--headless", "--data-dir", data.string(), "--replay", script.string()});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.output.find("line 2: unknown action 'hover'"), std::string::npos) << result.output;
    EXPECT_FALSE(fs::exists(data));

    const auto folder = testsupport::RunProcess(
        kBinary, {"--headless", "--data-dir", data.string(), "--replay", dir.string()});
    EXPECT_EQ(folder.exitCode, 2) << "a folder played as an empty script";
    EXPECT_NE(folder.output.find("cannot read " + dir.string()), std::string::npos) << folder.output;
}

// A landscape window: the menu shows whole in the middle, bars of the screen colour
// beside it, and its new game button (where a replay's reference point puts it on the
// play area) deals a board.
TEST_F(ReplayRunTest, AWideWindowShowsThePlayAreaBetweenBarsAndPlays) {
    const fs::path data = dir / "data";
    testsupport::SeedReturningPlayer(data);
    const fs::path menuShot = dir / "wide-menu.png";
    const auto run = testsupport::RunProcess(
        kBinary,
        {"--headless", "--seed", "7", "--window-size", "1000x600", "--data-dir", data.string(), "--replay",
         Script(std::string(kUntilTheMenuIsUp) + "screenshot " + menuShot.string() + "\npress " +
                At(kMainButtonX, kMainButtonY) + "\nrelease\n" + kUntilTheBoardHasSettled)
             .string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Picture menu = LoadPng(menuShot);
    ASSERT_TRUE(menu) << IMG_GetError();
    ASSERT_EQ(menu->w, 1000);
    ASSERT_EQ(menu->h, 600);
    // The play area: 337 x 600 pixels from x = 331.
    const auto inPlayArea = [](int x, int y) { return std::pair{331 + x * 337 / 1080, y * 600 / 1920}; };
    const auto [buttonX, buttonY] = inPlayArea(kMainButtonX, kMainButtonY);
    EXPECT_TRUE(Near(PixelAt(*menu, buttonX, buttonY), kNewGameColor, 8)) << PixelAt(*menu, buttonX, buttonY);
    for (const int x : {0, 330, 668, 999}) {
        EXPECT_TRUE(Near(PixelAt(*menu, x, 300), kEmptyFrame)) << x << ": " << PixelAt(*menu, x, 300);
    }
    EXPECT_FALSE(Near(PixelAt(*menu, 500, 10), kEmptyFrame, 4)) << "the menu's backdrop";
    EXPECT_EQ(SavedBoard(data).size(), 7u) << run.output;
}

TEST_F(ReplayRunTest, ScreenshotOfAHeadlessRunHasTheTargetSize) {
    const fs::path shot = dir / "frames.png";
    const auto result =
        testsupport::RunProcess(kBinary, {"--headless", "--frames", "3", "--data-dir",
                                          (dir / "data").string(), "--screenshot", shot.string()});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const Picture picture = LoadPng(shot);
    ASSERT_TRUE(picture) << IMG_GetError();
    EXPECT_EQ(picture->w, 1080);
    EXPECT_EQ(picture->h, 1920);
    // The loading screen's backdrop ends in the colour behind every screen.
    EXPECT_TRUE(Near(PixelAt(*picture, 1075, 1915), kEmptyFrame)) << PixelAt(*picture, 1075, 1915);
}

} // namespace
