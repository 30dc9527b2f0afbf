#include "engine/render/PixelProbe.hpp"
#include "support/RunBinary.hpp"

#include <SDL_image.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using rendertest::Near;
using rendertest::PixelAt;
using rendertest::Rgba;

const std::string kBinary = TALLYWORKS_BINARY;
const Rgba kEmptyFrame{24, 28, 40, 255};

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

// Pressing the demo's "+1" button changes the counter above it; the screenshots taken
// by the script and at exit show the frame as drawn.
TEST_F(ReplayRunTest, ScriptPressesADemoButtonAndTakesScreenshots) {
    const fs::path before = dir / "before.png";
    const fs::path after = dir / "after.png";
    const fs::path atExit = dir / "exit.png";
    // The intro sequence takes 1.2 s and a click's bump 0.35 s: both are over when the
    // pictures are taken.
    const auto script = Script("wait 1.5\n"
                               "screenshot " +
                               before.string() +
                               "\n"
                               "press 540 860   # the +1 button\n"
                               "release\n"
                               "wait 0.6\n"
                               "screenshot " +
                               after.string() + "\n");
    const auto result =
        testsupport::RunProcess(kBinary, {"--headless", "--data-dir", (dir / "data").string(), "--replay",
                                          script.string(), "--screenshot", atExit.string()});
    ASSERT_EQ(result.exitCode, 0) << result.output;

    const Picture first = LoadPng(before);
    const Picture second = LoadPng(after);
    ASSERT_TRUE(first && second) << IMG_GetError();
    EXPECT_EQ(second->w, 1080);
    EXPECT_EQ(second->h, 1920);
    EXPECT_TRUE(fs::exists(atExit));

    EXPECT_EQ(PixelAt(*second, 5, 5), kEmptyFrame);
    EXPECT_TRUE(Near(PixelAt(*second, 300, 860), {77, 176, 79, 255}, 12)) << PixelAt(*second, 300, 860);
    // The counter's text ("Count: 0", then "Count: 1") is the only thing that changed.
    int changedInCounter = 0;
    int changedElsewhere = 0;
    for (int y = 0; y < 1920; y += 2) {
        for (int x = 0; x < 1080; x += 2) {
            if (!Near(PixelAt(*first, x, y), PixelAt(*second, x, y), 12)) {
                ++((y > 480 && y < 680) ? changedInCounter : changedElsewhere);
            }
        }
    }
    EXPECT_GT(changedInCounter, 50);
    EXPECT_EQ(changedElsewhere, 0);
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
