#include "board/data/BoardDataVariable.hpp"
#include "engine/render/PixelProbe.hpp"
#include "platform/DataFolder.hpp"
#include "platform/PreferenceStores.hpp"
#include "platform/Settings.hpp"
#include "support/RunBinary.hpp"

#include <SDL_image.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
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
// unit): the 7 x 5 board of 110-unit cells hangs 100 units below the top, under the
// header and two separators, its top-left cell centred at (210, 232).
constexpr int kCellPixels = 165;
int CellX(int column) {
    return 210 + kCellPixels * column;
}
int CellY(int row) {
    return 232 + kCellPixels * row;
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

// A seeded first run fills the board; a replay continues it and drags a chain over two
// equal neighbours, which merge into the chain's last cell; a restart shows that board.
TEST_F(ReplayRunTest, ChainOverEqualNeighboursMergesAndTheBoardSurvivesARestart) {
    const fs::path data = dir / "data";
    const fs::path full = dir / "full.png";
    const auto first =
        testsupport::RunProcess(kBinary, {"--headless", "--seed", "7", "--frames", "240", "--data-dir",
                                          data.string(), "--screenshot", full.string()});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const BoardStatus::Grid started = SavedBoard(data);
    ASSERT_EQ(started.size(), 7u);
    ASSERT_EQ(started[0].size(), 5u);
    const Picture picture = LoadPng(full);
    ASSERT_TRUE(picture) << IMG_GetError();
    for (const Cell& cell : {Cell{0, 0}, Cell{0, 4}, Cell{3, 2}, Cell{6, 0}, Cell{6, 4}}) {
        EXPECT_GT(PowerAt(started, cell), 0);
        const Rgba tile = PixelAt(*picture, CellX(cell.second) - kBesideNumber, CellY(cell.first));
        EXPECT_FALSE(Near(tile, kEmptyFrame, 12)) << tile;
        EXPECT_FALSE(Near(tile, kBoardBackground, 12)) << tile;
    }

    // The script ends on a screenshot: the player quits as soon as its last action is
    // taken, so a closing wait would not be waited out.
    const fs::path merging = dir / "merged.png";
    const auto pair = EqualNeighbours(started);
    ASSERT_TRUE(pair) << "seed 7 deals a board without a move";
    const auto [from, to] = *pair;
    const auto script =
        Script("wait 2\n"
               "press " +
               std::to_string(CellX(from.second)) + " " + std::to_string(CellY(from.first)) + "\n" + "move " +
               std::to_string(CellX(to.second)) + " " + std::to_string(CellY(to.first)) + " 0.2\n" +
               "wait 0.1\n"
               "release\n"
               "wait 2\n"
               "screenshot " +
               merging.string() + "\n");
    const auto replay = testsupport::RunProcess(
        kBinary, {"--headless", "--seed", "7", "--data-dir", data.string(), "--replay", script.string()});
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    const BoardStatus::Grid merged = SavedBoard(data);
    ASSERT_EQ(merged.size(), 7u);
    EXPECT_EQ(PowerAt(merged, to), PowerAt(started, to) + 1) << replay.output;

    const fs::path restarted = dir / "restarted.png";
    const auto restart =
        testsupport::RunProcess(kBinary, {"--headless", "--frames", "240", "--data-dir", data.string(),
                                          "--screenshot", restarted.string()});
    ASSERT_EQ(restart.exitCode, 0) << restart.output;
    EXPECT_EQ(SavedBoard(data), merged);
    const Picture before = LoadPng(merging);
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
    EXPECT_EQ(PixelAt(*picture, 1075, 1915), kEmptyFrame);
}

} // namespace
