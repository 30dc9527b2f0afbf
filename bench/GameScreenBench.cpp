#include "app/BoardScene.hpp"
#include "app/Branding.hpp"
#include "app/GameRoot.hpp"
#include "board/BoardController.hpp"
#include "board/GameState.hpp"
#include "board/cell/BoardBlock.hpp"
#include "board/cell/EventType.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Screen.hpp"
#include "engine/render/SoftwareRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/UIRenderer.hpp"
#include "platform/DataFolder.hpp"
#include "shell/ui/UISystem.hpp"
#include "support/BoardMoves.hpp"
#include "support/SeededPlayer.hpp"
#include "support/TempFolder.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <exception>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace {

using Kestrion::Tallyworks::Board::BoardController;
using Kestrion::Tallyworks::Board::GameState;
using Kestrion::Tallyworks::Board::Cell::EventType;
using Kestrion::Tallyworks::Board::Data::BoardData;

constexpr double kFrameSeconds = 1.0 / 60.0;
// The binary's background behind the canvases.

// A player's who has finished the first game's tutorial and accepted the privacy consent,
// so that the main menu opens bare.
platform::DataFolder OpenDataFolder(const std::filesystem::path& path) {
    testsupport::SeedReturningPlayer(path);
    std::optional<platform::DataFolder> folder = platform::DataFolder::Open(path);
    if (!folder) {
        throw std::runtime_error("cannot open the data folder " + path.string());
    }
    return std::move(*folder);
}

engine::EngineOptions OptionsOn(engine::ManualClock& clock) {
    engine::EngineOptions options;
    options.clock = &clock;
    options.seed = 20240305;
    return options;
}

// The game screen wired as the binary wires it, headless with the off-screen target, on a
// manual clock and a data folder of its own. It is ready once a new game, started from
// the main menu as a new player starts one, has landed and takes input.
class GameScreen {
public:
    GameScreen()
        : _engine(OptionsOn(_clock)), _data(OpenDataFolder(_folder.Path())), _root(_engine, _data, true) {
        engine::Screen::Set(_renderer.Width(), _renderer.Height());
        _root.StartSystems();
        _ui.SetTextMeasurer(&_renderer);
        _engine.RegisterScene(0, "Board",
                              [this](engine::Scene& scene) { app::BuildBoardScene(scene, _root); });
        _engine.LoadScene(0);
        StepUntil([this] { return _root.Ui()->CurrentState() == &_root.Shell().mainMenu && Still(); });
        // An unlock or level-up popup waits for the player, which no timed move should.
        Assets().minUnlockPopupPower.SetValue(std::numeric_limits<int>::max());
        _root.Progress().levelProgressSettings.SetValue(LevelProgressSettings{
            {{0, CompleteLevelRequirements::NumberOfBlocksRemoved, std::numeric_limits<int>::max(), 0, 0}}});
        Find<engine::ui::Button>("Main Menu/Content/New Game Button").OnClick().Invoke();
        Settle();
        _controller = _engine.FindObjectOfType<BoardController>();
    }
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    void Step() { _engine.Step(kFrameSeconds); }
    void StepFrames(int count) { _engine.StepFrames(count, kFrameSeconds); }
    void Draw() {
        _ui.Build(_drawList);
        _renderer.Render(_drawList, app::branding::kScreenColor);
    }
    std::size_t DrawCommands() const { return _drawList.Commands().size(); }
    std::int64_t Frames() const { return _engine.FrameCount(); }
    engine::ui::Label& ScoreLabel() {
        return Find<engine::ui::Label>("Game Canvas/Top Elements/Scores/Score");
    }
    app::BoardAssets& Assets() { return _root.Board(); }
    BoardController& Controller() { return *_controller; }
    GameState State() { return static_cast<GameState>(Assets().gameState.Value()); }

    // Nothing moves any more and the board takes input again, or the game is over.
    bool Settled() {
        const GameState state = State();
        return (state == GameState::ReadyForInput || state == GameState::GameOver) && Still();
    }
    // Frames until settled.
    void Settle() {
        StepUntil([this] { return Settled(); });
    }

private:
    static bool Still() { return engine::tween::Tweens::TotalPlayingTweens() == 0; }

    template <class Done>
    void StepUntil(Done done) {
        // Start-up and the longest move take well under this.
        constexpr int kMaxFrames = 600;
        for (int frame = 0; !done(); ++frame) {
            if (frame == kMaxFrames) {
                throw std::runtime_error("the game screen never settled");
            }
            Step();
        }
    }

    // The component on the scene's object at `path`; the scene is not the game's when missing.
    template <class T>
    T& Find(std::string_view path) {
        engine::SceneObject* found = _engine.ActiveScene().Find(path);
        T* component = found != nullptr ? found->GetComponent<T>() : nullptr;
        if (component == nullptr) {
            throw std::runtime_error("the game screen has no " + std::string(path));
        }
        return *component;
    }

    testsupport::TempFolder _folder{"tallyworks-bench"};
    engine::ManualClock _clock;
    engine::Engine _engine;
    engine::render::SoftwareRenderer _renderer;
    engine::ui::UIRenderer& _ui = _engine.System<engine::ui::UIRenderer>();
    platform::DataFolder _data;
    app::GameRoot _root;
    BoardController* _controller = nullptr;
    engine::render::DrawList _drawList;
};

// Builds a fresh screen for `body`; a screen that cannot be built or that stops settling
// skips the benchmark (and removes its folder) rather than ending the whole run.
template <class Body>
void OnAGameScreen(benchmark::State& state, Body body) {
    try {
        GameScreen screen;
        body(screen);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

// The CPU time of this thread, the clock of the benchmark's CPU column.
double ThreadCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The design's performance targets are shares of a 60 fps frame: "frame_percent" is the
// CPU time of an iteration's timed parts over 1/60 s, in percent, and "wall_frame_percent"
// their wall time, which also counts the waits of the main thread (a disk sync in a save).
// (Percentages, since the console would print a small fraction with a milli prefix.)
class FrameShare {
public:
    explicit FrameShare(benchmark::State& state) : _state(state) {}

    // The benchmark's clocks run only in here.
    template <class Work>
    void Timed(Work&& work) {
        _state.ResumeTiming();
        const double start = ThreadCpuSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        work();
        _wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        _seconds += ThreadCpuSeconds() - start;
        _state.PauseTiming();
    }

    void Report() const {
        _state.counters["frame_percent"] =
            benchmark::Counter(100.0 * _seconds / kFrameSeconds, benchmark::Counter::kAvgIterations);
        _state.counters["wall_frame_percent"] =
            benchmark::Counter(100.0 * _wallSeconds / kFrameSeconds, benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& _state;
    double _seconds = 0.0;
    double _wallSeconds = 0.0;
};

// Runs the benchmark's iterations, each timed only where it calls FrameShare::Timed.
template <class Iteration>
void Iterate(benchmark::State& state, Iteration iteration) {
    FrameShare share(state);
    for (auto _ : state) {
        state.PauseTiming();
        iteration(share);
        state.ResumeTiming();
    }
    share.Report();
}

// One frame of the full board, settled: the engine's step, the UI's draw list and the
// software picture. The score label shows a new number every frame, so its text is laid
// out and rasterised anew rather than coming from the renderer's caches, as in a frame
// after a merge; the blocks' pictures come from the caches, as they do in play.
void BM_GameScreenFrame(benchmark::State& state) {
    OnAGameScreen(state, [&state](GameScreen& screen) {
        engine::ui::Label& score = screen.ScoreLabel();
        // The first picture of every block and label is made here, not in a timed frame.
        screen.Draw();
        int shown = 0;
        Iterate(state, [&](FrameShare& share) {
            share.Timed([&] {
                score.SetText(std::to_string(++shown));
                screen.Step();
                screen.Draw();
            });
        });
        state.counters["commands"] = static_cast<double>(screen.DrawCommands());
    });
}
BENCHMARK(BM_GameScreenFrame)->Unit(benchmark::kMillisecond);

using Chain = testsupport::BoardChain;
using testsupport::EqualNeighbours;

// The chain of the next move; a new game first when no move is left.
Chain NextChain(GameScreen& screen) {
    if (auto chain = EqualNeighbours(screen.Controller().BoardData())) {
        return *chain;
    }
    screen.Controller().StartNewGame();
    screen.Settle();
    return EqualNeighbours(screen.Controller().BoardData()).value();
}

// Draws the chain and lets it go, through the pointer events the blocks raise.
void Release(GameScreen& screen, Chain chain) {
    auto& events = screen.Assets().blockPointerEvents;
    events.Invoke(EventType::PointerDown, chain.first, {});
    events.Invoke(EventType::PointerEnter, chain.second, {});
    events.Invoke(EventType::PointerUp, chain.second, {});
    if (screen.State() != GameState::ProcessMove) {
        throw std::runtime_error("the chain made no move");
    }
}

// The whole move as the game plays it: the release, then frames at 60 fps until the
// merge, the falls and the refill have played out and the board takes input again
// (about 1 s). Each frame is the whole screen's update, undrawn as in a headless run,
// and each frame that changed saved data ends with the game's save of it, which has a
// target of its own (see BM_GameDataSaveFrame).
void BM_OneMove(benchmark::State& state) {
    OnAGameScreen(state, [&state](GameScreen& screen) {
        std::int64_t frames = 0;
        Iterate(state, [&](FrameShare& share) {
            const Chain chain = NextChain(screen);
            const std::int64_t before = screen.Frames();
            share.Timed([&] {
                Release(screen, chain);
                screen.Settle();
            });
            frames += screen.Frames() - before;
        });
        state.counters["frames"] =
            benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    });
}
BENCHMARK(BM_OneMove)->Unit(benchmark::kMicrosecond);

// Every frame of a whole move on its own, in wall time: the target is that no frame of a
// move, those that save it included, keeps the main thread more than 1 ms.
// "frames_over_1ms" counts such frames per move; "worst_frame_ms" is the longest of all
// iterations (on a busy machine, also whatever the scheduler took), and
// "worst_frame_percent" that over 1/60 s.
void BM_OneMoveWorstFrame(benchmark::State& state) {
    OnAGameScreen(state, [&state](GameScreen& screen) {
        double worst = 0.0;
        std::int64_t over = 0;
        Iterate(state, [&](FrameShare& share) {
            const Chain chain = NextChain(screen);
            share.Timed([&] { Release(screen, chain); });
            do {
                const auto start = std::chrono::steady_clock::now();
                share.Timed([&] { screen.Step(); });
                const double seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                worst = std::max(worst, seconds);
                over += seconds > 1e-3 ? 1 : 0;
            } while (!screen.Settled());
        });
        state.counters["frames_over_1ms"] =
            benchmark::Counter(static_cast<double>(over), benchmark::Counter::kAvgIterations);
        state.counters["worst_frame_ms"] = 1000.0 * worst;
        state.counters["worst_frame_percent"] = 100.0 * worst / kFrameSeconds;
    });
}
BENCHMARK(BM_OneMoveWorstFrame)->Unit(benchmark::kMicrosecond);

// The move's own logic: the release (the chain, the board controller, the board's merge)
// and the frame in which the refill runs (the falls set off, the grid and the saved board
// rewritten, the score, the game-over check). The frames between and after, where the
// explosions and the falls play, run untimed. The refill's frame also carries that
// frame's other updates and, at its end, the save of the changed data: less that save
// (BM_GameDataSaveFrame), this is the move's cost.
void BM_OneMoveLogic(benchmark::State& state) {
    OnAGameScreen(state, [&state](GameScreen& screen) {
        const int framesBeforeRefill =
            static_cast<int>(std::lround(BoardData::kRefillDelayAfterMerge / kFrameSeconds)) - 1;
        Iterate(state, [&](FrameShare& share) {
            const Chain chain = NextChain(screen);
            share.Timed([&] { Release(screen, chain); });
            screen.StepFrames(framesBeforeRefill);
            share.Timed([&] { screen.Step(); });
            if (!screen.Controller().BoardData().ColumnsWithEmptyCells().empty()) {
                throw std::runtime_error("the refill did not run in the timed frame");
            }
            screen.Settle();
        });
    });
}
BENCHMARK(BM_OneMoveLogic)->Unit(benchmark::kMicrosecond);

// A settled frame whose only change is a new score: the game's save of its data at the
// frame's end, as after each move, and the score label.
void BM_GameDataSaveFrame(benchmark::State& state) {
    OnAGameScreen(state, [&state](GameScreen& screen) {
        auto& score = screen.Assets().currentScore;
        Iterate(state, [&](FrameShare& share) {
            share.Timed([&] {
                score.SetValue(platform::ObscuredBigInteger(score.Value().Value() + 1));
                screen.Step();
            });
        });
    });
}
BENCHMARK(BM_GameDataSaveFrame)->Unit(benchmark::kMicrosecond);

} // namespace
