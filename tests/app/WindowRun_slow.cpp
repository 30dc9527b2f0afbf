#include "engine/render/PixelProbe.hpp"
#include "support/RunBinary.hpp"
#include "support/SeededPlayer.hpp"

#include <SDL_image.h>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <regex>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using rendertest::Near;
using rendertest::PixelAt;
using rendertest::Rgba;

const std::string kBinary = TALLYWORKS_BINARY;
const Rgba kScreenColor{24, 28, 40, 255};
const Rgba kNewGameColor{46, 204, 113, 255};

std::optional<std::string> FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string rest = path != nullptr ? path : "";
    for (std::size_t start = 0; start <= rest.size();) {
        const std::size_t end = std::min(rest.find(':', start), rest.size());
        const fs::path candidate = fs::path(rest.substr(start, end - start)) / name;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
        start = end + 1;
    }
    return std::nullopt;
}

// A program running beside the test, stopped when the test is over.
class Background {
public:
    Background(const std::string& program, const std::vector<std::string>& arguments) {
        std::vector<std::string> strings{program};
        strings.insert(strings.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& s : strings) {
            argv.push_back(s.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            _pid = 0;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;
    ~Background() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
    }
    bool Running() const { return _pid > 0 && waitpid(_pid, nullptr, WNOHANG) == 0; }

private:
    pid_t _pid = 0;
};

struct Geometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

std::optional<int> Field(const std::string& text, const std::string& name) {
    std::smatch match;
    if (!std::regex_search(text, match, std::regex(name + ":\\s*(-?\\d+)"))) {
        return std::nullopt;
    }
    return std::stoi(match[1].str());
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Picture = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Picture LoadPng(const fs::path& path) {
    const Picture loaded(IMG_Load(path.c_str()));
    return loaded ? Picture(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0)) : nullptr;
}

// The real binary in a window on a virtual 1366 x 768 display. Skipped where no virtual
// display server is installed. These wait on the wall clock: the display server and the
// game are other processes.
class WindowRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto xvfb = FindProgram("Xvfb");
        _xwininfo = FindProgram("xwininfo").value_or("");
        if (!xvfb || _xwininfo.empty()) {
            GTEST_SKIP() << "needs Xvfb and xwininfo";
        }
        _dir = fs::temp_directory_path() / ("tallyworks-window-" + std::to_string(getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        // A display number of our own, so parallel runs do not meet.
        const int display = 100 + static_cast<int>(getpid() % 800);
        _display = ":" + std::to_string(display);
        _server.emplace(*xvfb, std::vector<std::string>{_display, "-screen", "0", "1366x768x24", "-nolisten",
                                                        "tcp", "-noreset"});
        const fs::path socket = "/tmp/.X11-unix/X" + std::to_string(display);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!fs::exists(socket) && std::chrono::steady_clock::now() < deadline && _server->Running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!fs::exists(socket)) {
            GTEST_SKIP() << "the virtual display did not start";
        }
        Override("DISPLAY", _display);
        // The desktop's own libraries (the session bus, the graphics driver) keep
        // allocations to the end of a windowed run; leaks of the game's code are still
        // checked in every headless run of the binary.
        const char* asan = std::getenv("ASAN_OPTIONS");
        Override("ASAN_OPTIONS", std::string(asan != nullptr ? asan : "") + ":detect_leaks=0");
    }

    void TearDown() override {
        for (const auto& [name, value] : _overridden) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        _server.reset();
        if (!_dir.empty()) {
            fs::remove_all(_dir);
        }
    }

    // Runs the game in a window for `frames` frames, with a screenshot of the whole
    // window at the end; gives the window's geometry as the display server saw it.
    std::optional<Geometry> RunWindowed(std::vector<std::string> arguments, int frames,
                                        const fs::path& shot) {
        testsupport::SeedReturningPlayer(_dir / "data");
        arguments.insert(arguments.end(), {"--data-dir", (_dir / "data").string(), "--frames",
                                           std::to_string(frames), "--screenshot", shot.string()});
        testsupport::ProcessResult game;
        std::thread run([&] { game = testsupport::RunProcess(kBinary, arguments); });
        std::optional<Geometry> seen;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!seen && std::chrono::steady_clock::now() < deadline) {
            const auto info =
                testsupport::RunProcess(_xwininfo, {"-display", _display, "-name", "Tallyworks"});
            const auto x = Field(info.output, "Absolute upper-left X");
            const auto y = Field(info.output, "Absolute upper-left Y");
            const auto width = Field(info.output, "Width");
            const auto height = Field(info.output, "Height");
            if (info.exitCode == 0 && x && y && width && height) {
                seen = Geometry{*x, *y, *width, *height};
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
        run.join();
        EXPECT_EQ(game.exitCode, 0) << game.output;
        return seen;
    }

    fs::path _dir;

private:
    // Sets a variable for the programs the test starts, until the test is over.
    void Override(const std::string& name, const std::string& value) {
        const char* previous = std::getenv(name.c_str());
        _overridden.emplace_back(name,
                                 previous != nullptr ? std::optional<std::string>(previous) : std::nullopt);
        setenv(name.c_str(), value.c_str(), 1);
    }

    std::string _xwininfo;
    std::string _display;
    std::optional<Background> _server;
    std::vector<std::pair<std::string, std::optional<std::string>>> _overridden;
};

// The largest 9:16 window within 90% of the display: on a 1366 x 768 laptop screen the
// whole board is on the screen.
TEST_F(WindowRunTest, OpensAPortraitWindowThatFitsTheDisplay) {
    const fs::path shot = _dir / "opened.png";
    const auto window = RunWindowed({}, 30, shot);
    ASSERT_TRUE(window) << "no window appeared";
    EXPECT_GE(window->x, 0);
    EXPECT_GE(window->y, 0);
    EXPECT_LE(window->x + window->width, 1366);
    EXPECT_LE(window->y + window->height, 768);
    EXPECT_GE(window->height, 768 * 85 / 100);
    EXPECT_NEAR(static_cast<double>(window->width) / window->height, 9.0 / 16.0, 0.005);
    const Picture picture = LoadPng(shot);
    ASSERT_TRUE(picture) << IMG_GetError();
    EXPECT_EQ(picture->w, window->width);
    EXPECT_EQ(picture->h, window->height);
}

// A landscape window shows the menu whole in the middle, the screen colour beside it.
TEST_F(WindowRunTest, ALandscapeWindowShowsThePlayAreaBetweenBars) {
    const fs::path shot = _dir / "wide.png";
    // Until the menu is up.
    const auto window = RunWindowed({"--window-size", "1000x600"}, 420, shot);
    ASSERT_TRUE(window) << "no window appeared";
    EXPECT_EQ(window->width, 1000);
    EXPECT_EQ(window->height, 600);
    const Picture picture = LoadPng(shot);
    ASSERT_TRUE(picture) << IMG_GetError();
    ASSERT_EQ(picture->w, 1000);
    ASSERT_EQ(picture->h, 600);
    // The 337-pixel play area starts at x = 331; the new game button's face is at
    // (240, 1230) of the 1080 x 1920 reference.
    for (const int x : {0, 330, 668, 999}) {
        EXPECT_TRUE(Near(PixelAt(*picture, x, 300), kScreenColor)) << x << ": " << PixelAt(*picture, x, 300);
    }
    EXPECT_TRUE(Near(PixelAt(*picture, 331 + 240 * 337 / 1080, 1230 * 600 / 1920), kNewGameColor, 8))
        << PixelAt(*picture, 331 + 240 * 337 / 1080, 1230 * 600 / 1920);
}

} // namespace
