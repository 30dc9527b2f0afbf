#include "app/GameRoot.hpp"
#include "app/LoadingScene.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "platform/DataFolder.hpp"
#include "shell/MainMenuScreen.hpp"
#include "support/SeededPlayer.hpp"
#include "support/TempFolder.hpp"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace {

using Kestrion::Tallyworks::UI::MainMenuScreen;

constexpr double kFrameSeconds = 1.0 / 60.0;
// Start-up takes about a second of game time; this is far past it.
constexpr int kMaxFrames = 600;

// One launch as the binary makes it in headless mode, without drawing, on a manual clock:
// the engine and the composition root, the loading scene and the main scene.
class Launch {
public:
    explicit Launch(const std::filesystem::path& dataFolder)
        : _engine(Options(_clock)), _data(*platform::DataFolder::Open(dataFolder)),
          _root(_engine, _data, true) {
        _root.ConfigureSystems();
        app::RegisterScenes(_engine, _root);
        _engine.LoadScene(app::kLoadingSceneBuildIndex);
    }

    // Frames until the main menu takes a press: open, its fade-in over and its canvas
    // reached by the pointer again.
    std::int64_t RunToInteractiveMenu() {
        for (int frame = 0; frame < kMaxFrames; ++frame) {
            _engine.Step(kFrameSeconds);
            if (MenuInteractive()) {
                return _engine.FrameCount();
            }
        }
        throw std::runtime_error("the main menu never became interactive");
    }

private:
    // A new engine's screen is the portrait reference size.
    static engine::EngineOptions Options(engine::ManualClock& clock) {
        engine::EngineOptions options;
        options.clock = &clock;
        options.seed = 7;
        return options;
    }

    bool MenuInteractive() const {
        const MainMenuScreen* menu = _engine.FindObjectOfType<MainMenuScreen>();
        if (menu == nullptr || !menu->IsOpen()) {
            return false;
        }
        const auto* raycaster = menu->Owner().GetComponent<engine::ui::GraphicRaycaster>();
        return raycaster != nullptr && raycaster->Enabled();
    }

    engine::ManualClock _clock;
    engine::Engine _engine;
    platform::DataFolder _data;
    app::GameRoot _root;
};

// From nothing (engine and composition root not yet made) to the first frame in which the
// main menu takes a press. The time columns are our own work only: the clock is manual,
// so the designed waits (the analytics service's 1 s start delay, the loading bar's 0.35 s
// at full, the menu's 0.25 s fade-in, a frame or two between steps) cost nothing here;
// "waited_s" is the game time they take, which a player waits on top at 60 fps. Argument 0: a first launch on
// a data folder that holds only the finished tutorial (a new player's first launch opens the tutorial,
// not the menu); 1: a later one, with the stores of an earlier run to read.
void BM_StartupToInteractiveMainMenu(benchmark::State& state) {
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        testsupport::TempFolder folder{"tallyworks-startup-bench"};
        testsupport::SeedFinishedTutorial(folder.Path());
        if (state.range(0) == 1) {
            Launch(folder.Path()).RunToInteractiveMenu();
        }
        std::optional<Launch> launch;
        state.ResumeTiming();
        launch.emplace(folder.Path());
        frames += launch->RunToInteractiveMenu();
        state.PauseTiming();
        launch.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["waited_s"] =
        benchmark::Counter(static_cast<double>(frames) * kFrameSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartupToInteractiveMainMenu)
    ->ArgName("later_run")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
