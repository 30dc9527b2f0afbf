// Plays a fixed two-minute game headless, the way the binary plays a replay (the
// off-screen target drawing every frame), on a manual clock so that it takes seconds,
// and prints the process's peak and final resident and own (anonymous) memory beside
// the design's targets, and what still animates at the end. `--screenshot FILE` saves
// the last frame too; `--write-script FILE` writes the script instead, for a run of the
// real binary in a window (../shared/tools/side-by-side.sh).
#include "app/Branding.hpp"
#include "app/GameRoot.hpp"
#include "app/LoadingScene.hpp"
#include "engine/Engine.hpp"
#include "engine/Screen.hpp"
#include "engine/input/ReplayScript.hpp"
#include "engine/render/SoftwareRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/UIRenderer.hpp"
#include "platform/DataFolder.hpp"
#include "support/TempFolder.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kPlaySeconds = 120.0;

// The 7 x 5 board's cell centres in the replay's 1080 x 1920 space, and the main menu's
// big button (a new game on a first run).
int CellX(int column) {
    return 210 + 165 * column;
}
int CellY(int row) {
    return 292 + 165 * row;
}

// After the loading scene and the menu, a drag every 0.6 s: down on a cell, across two
// neighbours, up. Walking the board row by row, then column by column, makes chains of
// every kind: most do not match, some merge, and a full board starts a new game.
std::string PlayScript() {
    std::ostringstream script;
    script << "wait 7\npress 240 1230\nrelease\nwait 3\n";
    int drag = 0;
    for (double played = 0.0; played < kPlaySeconds; played += 0.6, ++drag) {
        const bool across = (drag / 15) % 2 == 0;
        const int row = across ? drag % 7 : (drag * 3) % 5;
        const int column = across ? (drag * 2) % 3 : drag % 5;
        const auto at = [](int r, int c) {
            return std::to_string(CellX(c)) + " " + std::to_string(CellY(r));
        };
        if (across) {
            script << "press " << at(row, column) << "\nmove " << at(row, column + 1) << " 0.15\nmove "
                   << at(row, column + 2) << " 0.15\n";
        } else {
            script << "press " << at(row, column) << "\nmove " << at(row + 1, column) << " 0.15\nmove "
                   << at(row + 2, column) << " 0.15\n";
        }
        script << "release\nwait 0.3\n";
    }
    return script.str();
}

struct Memory {
    long residentKb = 0;
    long ownKb = 0;  // anonymous pages: heap, stacks, private mappings
    long peakKb = 0; // the kernel's high-water mark of resident memory
};

Memory ReadMemory() {
    Memory memory;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        const auto value = [&line] { return std::stol(line.substr(line.find(':') + 1)); };
        if (line.starts_with("VmRSS:")) {
            memory.residentKb = value();
        } else if (line.starts_with("RssAnon:")) {
            memory.ownKb = value();
        } else if (line.starts_with("VmHWM:")) {
            memory.peakKb = value();
        }
    }
    return memory;
}

// Private dirty pages of every mapping, from smaps_rollup: own memory as a whole,
// anonymous or not.
long PrivateDirtyKb() {
    std::ifstream rollup("/proc/self/smaps_rollup");
    std::string line;
    long total = 0;
    while (std::getline(rollup, line)) {
        if (line.starts_with("Private_Dirty:")) {
            total += std::stol(line.substr(line.find(':') + 1));
        }
    }
    return total;
}

double CpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Mb(long kb) {
    return static_cast<double>(kb) / 1024.0;
}

int Play(const char* screenshot) {
    testsupport::TempFolder folder{"tallyworks-memory"};
    const auto data = platform::DataFolder::Open(folder.Path());
    if (!data) {
        std::cerr << "cannot open a data folder\n";
        return 1;
    }
    auto parsed = engine::input::ReplayScript::Parse(PlayScript());
    engine::input::ReplayPlayer replay(std::move(*parsed.script));

    engine::ManualClock clock;
    engine::EngineOptions options;
    options.clock = &clock;
    options.seed = 20240305;
    engine::Engine engine(options);
    engine::render::SoftwareRenderer renderer;
    engine::Screen::Set(renderer.Width(), renderer.Height());
    app::GameRoot game(engine, *data, true);
    game.ConfigureSystems();
    auto& ui = engine.System<engine::ui::UIRenderer>();
    ui.SetTextMeasurer(&renderer);
    app::RegisterScenes(engine, game);
    engine.LoadScene(app::kLoadingSceneBuildIndex);
    engine::render::DrawList drawList;
    engine.Hooks(engine::FramePhase::Render).Add([&] {
        ui.Build(drawList);
        renderer.Render(drawList, app::branding::kScreenColor);
    });

    long peakOwnKb = 0;
    std::string timeline; // own memory every 10 s of game time
    const double cpuStart = CpuSeconds();
    std::int64_t frames = 0;
    while (!replay.Finished()) {
        replay.Update(engine);
        engine.Step(kFrameSeconds);
        if (++frames % 60 == 0) {
            const long ownKb = ReadMemory().ownKb;
            peakOwnKb = std::max(peakOwnKb, ownKb);
            if (frames % 600 == 0) {
                timeline += " " + std::to_string(std::lround(Mb(ownKb)));
            }
        }
    }
    const double cpuPerFrame = (CpuSeconds() - cpuStart) / static_cast<double>(frames);
    const Memory end = ReadMemory();
    peakOwnKb = std::max(peakOwnKb, end.ownKb);

    std::printf("played %.0f s of game time in %lld frames (1080 x 1920 off-screen, every frame drawn)\n",
                static_cast<double>(frames) * kFrameSeconds, static_cast<long long>(frames));
    std::printf("resident: peak %.1f MB, final %.1f MB   (target: headless peak under 64 MB)\n",
                Mb(end.peakKb), Mb(end.residentKb));
    std::printf("own:      peak %.1f MB, final %.1f MB   (anonymous; private dirty %.1f MB)\n", Mb(peakOwnKb),
                Mb(end.ownKb), Mb(PrivateDirtyKb()));
    std::printf("own MB every 10 s:%s\n", timeline.c_str());
    std::printf("picture caches at the end: shapes %.1f MB, texts %.1f MB (budgets %.0f and %.0f MB)\n",
                Mb(static_cast<long>(renderer.Painter().ShapeBytes() / 1024)),
                Mb(static_cast<long>(renderer.Painter().TextBytes() / 1024)),
                Mb(static_cast<long>(engine::render::SdlPainter::kShapeBudget / 1024)),
                Mb(static_cast<long>(engine::render::SdlPainter::kTextBudget / 1024)));
    std::printf("cpu per frame: %.2f ms, %.1f%% of a 16.7 ms frame\n", cpuPerFrame * 1e3,
                100.0 * cpuPerFrame / kFrameSeconds);
    // What would keep the real-clock loop at the frame rate on the board left idle.
    int changed = 0;
    int tweening = 0;
    engine::render::DrawList previous = drawList;
    for (int frame = 0; frame < 600; ++frame) {
        engine.Step(kFrameSeconds);
        changed += drawList == previous ? 0 : 1;
        tweening += engine::tween::Tweens::TotalPlayingTweens() > 0 ? 1 : 0;
        previous = drawList;
    }
    std::printf(
        "10 s without input after the play: the picture changed in %d of 600 frames, tweens played in %d\n",
        changed, tweening);
    if (screenshot != nullptr && !renderer.SaveScreenshot(screenshot)) {
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--write-script") {
        std::ofstream(argv[2]) << PlayScript();
        return 0;
    }
    if (argc == 3 && std::string_view(argv[1]) == "--screenshot") {
        return Play(argv[2]);
    }
    if (argc != 1) {
        std::cerr << "usage: tallyworks_memory [--write-script FILE | --screenshot FILE]\n";
        return 2;
    }
    return Play(nullptr);
}
