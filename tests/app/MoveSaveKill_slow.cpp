// A move is saved whole. A child process plays moves of a game, with the app composed as
// the binary composes it (headless, on a manual clock, frames as fast as they run), and
// is killed with SIGKILL at a random point of one of them; what the next run would load
// must then be the game as it stood before a move or after one, never a mix of the two.
//
// The child reports over a pipe the game after every move, in the frame the move ends
// and before that frame's save can reach disk, and again once that save is on disk. A
// second child then opens the killed child's data folder and reports what it loads. The
// game is seeded, so every run plays the same moves; the first, unkilled run gives the
// list of whole states.

#include "app/GameRoot.hpp"
#include "app/LoadingScene.hpp"
#include "board/BoardController.hpp"
#include "board/GameState.hpp"
#include "board/cell/EventType.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Screen.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "framework/variables/DisplayStringValueScriptableObject.hpp"
#include "platform/DataFolder.hpp"
#include "platform/PreferenceStore.hpp"
#include "shell/ui/UISystem.hpp"
#include "support/BoardMoves.hpp"
#include "support/RunBinary.hpp"
#include "support/SeededPlayer.hpp"
#include "support/TempFolder.hpp"

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Kestrion::Tallyworks::Board::BoardController;
using Kestrion::Tallyworks::Board::GameState;
using Kestrion::Tallyworks::Board::Cell::EventType;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kMoves = 6;
constexpr int kKills = 16;
// What one move saves: the board, the score, the best score and the counters.
const std::vector<std::string> kMoveKeys{"PlayerData_BoardData",
                                         "PlayerData_CurrentScore",
                                         "PlayerData_BestScore",
                                         "PlayerData_CurrentMaxValue",
                                         "PlayerData_AllTimeMergesCount",
                                         "PlayerData_AllTimeBlocksRemoved",
                                         "PlayerData_CurrentGameBlocksRemoved"};

enum class Report : std::int32_t { Played, Saved, Done };

void Send(int fd, Report kind, const std::string& text = {}) {
    std::string message(sizeof(std::int32_t) * 2, '\0');
    const auto header =
        std::array<std::int32_t, 2>{static_cast<std::int32_t>(kind), static_cast<std::int32_t>(text.size())};
    std::memcpy(message.data(), header.data(), message.size());
    message += text;
    if (::write(fd, message.data(), message.size()) != static_cast<ssize_t>(message.size())) {
        ::_exit(4);
    }
}

struct Message {
    Report kind;
    std::string text;
};

std::optional<Message> Receive(int fd) {
    std::array<std::int32_t, 2> header{};
    if (!testsupport::ReadFully(fd, reinterpret_cast<char*>(header.data()), sizeof header)) {
        return std::nullopt;
    }
    Message message{static_cast<Report>(header[0]), std::string(static_cast<std::size_t>(header[1]), '\0')};
    if (!testsupport::ReadFully(fd, message.text.data(), message.text.size())) {
        return std::nullopt;
    }
    return message;
}

// The move's values as the variables of `root` hold them.
std::string MoveState(const app::GameRoot& root) {
    std::string state;
    for (const std::string& key : kMoveKeys) {
        const PersistedVariable* variable = root.Variables().Find(key);
        const auto* shown =
            variable != nullptr
                ? dynamic_cast<const DisplayStringValueScriptableObject*>(variable->serialized)
                : nullptr;
        state += key + "=" + (shown != nullptr ? shown->DisplayValue() : "?") + "\n";
    }
    return state;
}

engine::EngineOptions Seeded(engine::ManualClock& clock) {
    engine::EngineOptions options;
    options.clock = &clock;
    options.seed = 20240305;
    return options;
}

// The first child: plays up to kMoves moves of a new game, then waits to be killed.
[[noreturn]] void PlayMoves(const std::filesystem::path& folder, int fd) {
    try {
        engine::ManualClock clock;
        engine::Engine engine(Seeded(clock));
        engine::Screen::Set(1080, 1920);
        testsupport::SeedReturningPlayer(folder);
        const platform::DataFolder data = platform::DataFolder::Open(folder).value();
        app::GameRoot root(engine, data, true);
        root.ConfigureSystems();
        app::RegisterScenes(engine, root);
        engine.LoadScene(app::kLoadingSceneBuildIndex);
        const auto state = [&root] { return static_cast<GameState>(root.Board().gameState.Value()); };
        const auto stepUntil = [&engine](auto done) {
            for (int frame = 0; !done(); ++frame) {
                if (frame == 1200) {
                    ::_exit(5);
                }
                engine.Step(kFrame);
            }
        };
        const auto still = [] { return engine::tween::Tweens::TotalPlayingTweens() == 0; };
        stepUntil(
            [&] { return root.Ui() != nullptr && root.Ui()->CurrentState() == &root.Shell().mainMenu; });
        engine.StepFrames(18, kFrame); // the menu's fade-in
        // No popup may wait for a player in between moves.
        root.Board().minUnlockPopupPower.SetValue(std::numeric_limits<int>::max());
        root.Progress().levelProgressSettings.SetValue(LevelProgressSettings{
            {{0, CompleteLevelRequirements::NumberOfBlocksRemoved, std::numeric_limits<int>::max(), 0, 0}}});
        engine.ActiveScene()
            .Find("Main Menu/Content/New Game Button")
            ->GetComponent<engine::ui::Button>()
            ->OnClick()
            .Invoke();
        stepUntil([&] { return state() == GameState::ReadyForInput && still(); });
        root.SaveStore().Flush();
        Send(fd, Report::Played, MoveState(root));
        Send(fd, Report::Saved);

        // The frame a move ends in, before its end: the save made at the end is not on disk yet.
        bool moving = false;
        engine.Hooks(engine::FramePhase::Render).Add([&] {
            if (moving && !root.MoveSaveHold().Held()) {
                moving = false;
                Send(fd, Report::Played, MoveState(root));
            }
        });
        BoardController& board = *engine.FindObjectOfType<BoardController>();
        auto& events = root.Board().blockPointerEvents;
        for (int move = 0; move < kMoves; ++move) {
            const std::optional<testsupport::BoardChain> chain =
                testsupport::EqualNeighbours(board.BoardData());
            if (!chain) {
                break;
            }
            moving = true;
            events.Invoke(EventType::PointerDown, chain->first, {});
            events.Invoke(EventType::PointerEnter, chain->second, {});
            events.Invoke(EventType::PointerUp, chain->second, {});
            stepUntil([&] {
                return !moving && (state() == GameState::ReadyForInput || state() == GameState::GameOver) &&
                       still();
            });
            root.SaveStore().Flush();
            Send(fd, Report::Saved);
        }
        Send(fd, Report::Done);
        for (;;) {
            ::pause();
        }
    } catch (...) {
        ::_exit(2);
    }
}

// The second child: what a run on the folder would load.
[[noreturn]] void ReadSavedMove(const std::filesystem::path& folder, int fd) {
    try {
        engine::ManualClock clock;
        engine::Engine engine(Seeded(clock));
        const platform::DataFolder data = platform::DataFolder::Open(folder).value();
        app::GameRoot root(engine, data, true);
        for (const std::string& key : kMoveKeys) {
            const PersistedVariable* variable = root.Variables().Find(key);
            if (const std::optional<std::string> text = root.SaveStore().GetString(key); text && variable) {
                variable->load->Serialized_Load(*text);
            }
        }
        Send(fd, Report::Played, MoveState(root));
        ::_exit(0);
    } catch (...) {
        ::_exit(2);
    }
}

template <class Child>
pid_t Fork(Child child, int& readFd) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return -1;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        child(fds[1]);
    }
    ::close(fds[1]);
    readFd = fds[0];
    return pid;
}

struct Played {
    std::vector<std::string> played; // the game after each move, the new game first
    int saved = 0;                   // how many of them were reported on disk
    bool done = false;
};

// Reads reports until `stop` holds or the pipe closes.
template <class Stop>
void Collect(int fd, Played& run, Stop stop) {
    while (!stop(run)) {
        const std::optional<Message> message = Receive(fd);
        if (!message) {
            return;
        }
        switch (message->kind) {
        case Report::Played:
            run.played.push_back(message->text);
            break;
        case Report::Saved:
            ++run.saved;
            break;
        case Report::Done:
            run.done = true;
            break;
        }
    }
}

void Kill(pid_t child) {
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
}

std::string Loaded(const std::filesystem::path& folder) {
    int fd = -1;
    const pid_t reader = Fork([&folder](int out) { ReadSavedMove(folder, out); }, fd);
    const std::optional<Message> message = Receive(fd);
    ::close(fd);
    int status = 0;
    ::waitpid(reader, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the reader failed, status " << status;
    return message ? message->text : std::string();
}

TEST(MoveSaveKill, AKilledGameLoadsAsItWasBeforeOrAfterAMove) {
    Played reference;
    {
        testsupport::TempFolder folder{"tallyworks-kill"};
        int fd = -1;
        const pid_t child = Fork([&folder](int out) { PlayMoves(folder.Path(), out); }, fd);
        const auto start = std::chrono::steady_clock::now();
        Collect(fd, reference, [](const Played& run) { return run.done; });
        const auto played = std::chrono::steady_clock::now() - start;
        Kill(child);
        ::close(fd);
        ASSERT_TRUE(reference.done) << "the game stopped on its own";
        ASSERT_GE(reference.played.size(), 3u) << "too few moves to kill in";
        ::testing::Test::RecordProperty(
            "reference_run_ms",
            static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(played).count()));
    }
    const int moves = static_cast<int>(reference.played.size()) - 1;

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killedMove(0, moves - 1);
    // A move plays in well under a millisecond here and its save lands a few milliseconds
    // later, when the child waits for it: the kills spread over the next move or two.
    std::uniform_int_distribution<int> extraMicroseconds(0, 6000);
    int unconfirmed = 0;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        testsupport::TempFolder folder{"tallyworks-kill"};
        int fd = -1;
        const pid_t child = Fork([&folder](int out) { PlayMoves(folder.Path(), out); }, fd);
        Played run;
        const int target = killedMove(random) + 1;
        Collect(fd, run, [target](const Played& r) { return r.saved >= target || r.done; });
        ::usleep(static_cast<useconds_t>(extraMicroseconds(random)));
        Kill(child);
        Collect(fd, run, [](const Played&) { return false; });
        ::close(fd);
        ASSERT_GE(run.saved, target) << "the game stopped on its own";

        for (std::size_t n = 0; n < run.played.size(); ++n) {
            ASSERT_EQ(run.played[n], reference.played[n]) << "the seeded game played differently";
        }
        const std::string loaded = Loaded(folder.Path());
        // Whole states only; none older than the last one reported on disk, none newer than
        // the last one played.
        bool whole = false;
        for (std::size_t n = static_cast<std::size_t>(run.saved - 1); n < run.played.size(); ++n) {
            whole = whole || loaded == run.played[n];
        }
        EXPECT_TRUE(whole) << "loaded:\n" << loaded << "last saved:\n" << run.played[run.saved - 1];
        unconfirmed += run.played.size() > static_cast<std::size_t>(run.saved) ? 1 : 0;
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
    ::testing::Test::RecordProperty("killed_before_a_move_was_confirmed_on_disk", unconfirmed);
}

} // namespace
