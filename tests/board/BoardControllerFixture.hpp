/*
 * Builds a headless board game around a real BoardController and gives tests the means to drive
 * it. SetUp creates the scene objects and fakes, hands their pointers to BoardReferencesKeeper and
 * BoardController, then runs one frame. A test typically chooses the spawn power and the
 * variables, calls ContinueWith, plays a chain with Merge and moves the clock with Advance. The
 * leaderboard, popup and haptic fakes and the controller's callbacks append to one shared trace,
 * so the order of side effects across collaborators can be compared as a single list.
 */
#pragma once

#include "analytics/AnalyticsBridge.hpp"
#include "board/BoardController.hpp"
#include "board/BoardReferencesKeeper.hpp"
#include "board/GameOverSequenceController.hpp"
#include "board/StartFromController.hpp"
#include "board/TopElementsController.hpp"
#include "board/WarningPanelController.hpp"
#include "board/cell/BackgroundPointerEvents.hpp"
#include "board/cell/BoardBlock.hpp"
#include "board/cell/BoardBlockPointerEvents.hpp"
#include "board/cell/MergeBlockWithEpicRaceDecorationEvent.hpp"
#include "board/data/AvailablePicksForValueScriptableObject.hpp"
#include "board/data/BoardDataVariable.hpp"
#include "board/data/PossibleValuesScriptableObject.hpp"
#include "competition/leaderboard/LeaderboardBridge.hpp"
#include "competition/race/EpicRaceStateChangedEvent.hpp"
#include "engine/SceneObject.hpp"
#include "engine/audio/Haptics.hpp"
#include "engine/audio/IHapticBackend.hpp"
#include "engine/ui/Label.hpp"
#include "framework/Dispatcher.hpp"
#include "framework/audio/AudioData.hpp"
#include "framework/haptics/HapticData.hpp"
#include "framework/haptics/HapticSystem.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "platform/CrashReportingService.hpp"
#include "progression/StatsController.hpp"
#include "progression/StatsVariables.hpp"
#include "shell/QueueablePopupsController.hpp"
#include "support/EngineFixture.hpp"
#include "support/LogCapture.hpp"
#include "support/LogChannels.hpp"
#include "tutorial/TutorialController.hpp"

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace boardcontrollertest {

using Kestrion::Tallyworks::Board::BoardController;
using Kestrion::Tallyworks::Board::GameState;
using Kestrion::Tallyworks::Board::Cell::BoardBlock;
using Kestrion::Tallyworks::Board::Cell::EventType;
using Kestrion::Tallyworks::UI::QueuedScreenDetails;
using Kestrion::Tallyworks::UI::ScreenType;
using Layout = std::vector<std::vector<int>>;
// What the collaborators were asked, in the order they were asked.
using Trace = std::vector<std::string>;

// The highest power of the test value table.
constexpr int kTopPower = 15;

// A saved board of this layout (0 empty).
inline Kestrion::Tallyworks::ScriptableObjects::BoardStatus StatusOf(const Layout& layout) {
    // The layout's shape is copied as it is and never checked against the board size, so a 4 x 3
    // or 3 x 2 layout gives a save that does not fit the 3 x 3 board. An empty layout still gives
    // a present grid with no rows, which differs from a BoardStatus whose Data is unset.
    Kestrion::Tallyworks::ScriptableObjects::BoardStatus status;
    auto& grid = status.Data.emplace();
    for (std::size_t row = 0; row < layout.size(); ++row) {
        auto& cells = grid.emplace_back();
        for (std::size_t column = 0; column < layout[row].size(); ++column) {
            // Row and column are stored in the cell itself, so they must match its place in the
            // grid. The last value is the race decoration, off for every cell built here.
            cells.push_back({layout[row][column], static_cast<int>(row), static_cast<int>(column), false});
        }
    }
    return status;
}

// Reports no tutorial until a test sets inProgress. Two blocks are enough for a merge, so the
// shortest chain in the tests is a pair.
class FakeTutorial : public Kestrion::Tallyworks::Tutorial::TutorialController {
public:
    bool inProgress = false;
    bool TutorialInProgress() const override { return inProgress; }
    int RequiredMergeBlocks() const override { return 2; }
};

// Stands in for the score report, with a hook to inspect the controller at the moment of the call
// and a switch to make the call fail.
class FakeLeaderboard : public Kestrion::Tallyworks::LeaderboardBridge {
public:
    explicit FakeLeaderboard(Trace& trace) : _trace(trace) {}
    bool fails = false;
    std::function<void()> onReport;
    void ReportScore() override {
        // The call is recorded before the hook and before the throw, so a failing report still
        // leaves "score" in the trace and a test can tell a failed report from one that was never
        // made.
        _trace.push_back("score");
        if (onReport) {
            onReport();
        }
        if (fails) {
            throw std::runtime_error("leaderboard offline");
        }
    }

private:
    Trace& _trace;
};

// Counts the calls instead of playing the sequence, so a test can check both the frame it starts
// on and that it started once.
class FakeGameOver : public Kestrion::Tallyworks::Board::GameOverSequenceController {
public:
    int shown = 0;
    void ShowGameOverSequence() override { ++shown; }
};

// Decides through offered whether a new game first shows the choice of a starting block. Show
// merely counts; the test answers the offer itself by invoking the inherited OnSelectionMade.
class FakeStartFrom : public Kestrion::Tallyworks::Board::StartFromController {
public:
    FakeStartFrom() : StartFromController({}, {}) {}
    bool offered = false;
    int shown = 0;
    bool CanBeActivated() override { return offered; }
    void Show() override { ++shown; }
};

// Keeps the end of a popup sequence for the test to trigger.
class FakePopups : public Kestrion::Tallyworks::UI::QueueablePopupsController {
public:
    explicit FakePopups(Trace& trace) : _trace(trace) {}
    int sequencesStarted = 0;
    // Empty until a sequence has started, and calling an empty std::function throws, so a test has
    // to see a started sequence before it calls this.
    std::function<void()> endSequence;
    // Stores the callback rather than running it, which holds the controller in its popup state
    // for as long as the test wants.
    void TryToShowNextScreen(std::function<void()> callback) override {
        ++sequencesStarted;
        _trace.push_back("popups shown");
        // The queue is emptied before the callback runs, so the controller finds no screens
        // waiting when it takes the board back.
        endSequence = [callback = std::move(callback)] {
            _queuedScreens.clear();
            callback();
        };
    }

private:
    Trace& _trace;
};

// Claims preset support and no advanced patterns, and signals onPlay from PlayPreset alone. A
// continuous vibration or a stop leaves no mark in the trace.
class FakeHaptics : public engine::audio::IHapticBackend {
public:
    explicit FakeHaptics(std::function<void()> onPlay) : _onPlay(std::move(onPlay)) {}
    bool SupportsPresets() const override { return true; }
    bool SupportsAdvancedPatterns() const override { return false; }
    void PlayPreset(engine::audio::HapticPreset /*preset*/) override { _onPlay(); }
    void PlayContinuous(float /*intensity*/, float /*sharpness*/, float /*duration*/) override {}
    void Stop() override {}

private:
    std::function<void()> _onPlay;
};

// A board controller in a headless scene with every collaborator it calls, on a 3 x 3
// board whose value table runs from power 1 to kTopPower. The controller has started
// (its Start ran in the first frame) but no game is on.
class BoardControllerFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        scene().CreateObject("Dispatcher").AddComponent<Dispatcher>();
        // The table holds the displayed number as text: power 1 is "2", power 9 is "512" and power
        // 15 is "32768". Tests make a power unknown by erasing its entry.
        for (int power = 1; power <= kTopPower; ++power) {
            values.Value[power].Value = std::to_string(1 << power);
        }
        // The default for tests that do not choose a spawn power: new blocks are 1s. A later
        // SpawnOnly or a direct write to picks replaces it.
        SpawnOnly(1);
        pool.Initialize(0, scene().CreateObject("POOL - BOARD BLOCKS"));
        // The lambda looks up onHaptic when the haptic plays, not now, so a test can set the hook
        // after SetUp. "haptic" is recorded before the hook runs.
        engine.System<engine::audio::Haptics>().SetBackend(std::make_unique<FakeHaptics>([this] {
            trace.push_back("haptic");
            if (onHaptic) {
                onHaptic();
            }
        }));
        crown = &scene().CreateObject("Crown");
        engine::SceneObject& headerObject = scene().CreateObject("Header");
        headerContent = &headerObject.CreateChild("Score");
        headerPreview = &headerObject.CreateChild("Merged Block", false);
        header = &headerObject.AddComponent<Kestrion::Tallyworks::Board::TopElementsController>(
            Kestrion::Tallyworks::Board::TopElementsController::Parts{
                .defaultContainer = headerContent, .displayBlockContainer = headerPreview});
        popups = &scene().CreateObject("Popups").AddComponent<FakePopups>(trace);
        startFrom = &scene().CreateObject("StartFrom").AddComponent<FakeStartFrom>();
        tutorial = &scene().CreateObject("Tutorial").AddComponent<FakeTutorial>();
        leaderboard = &scene().CreateObject("Leaderboard").AddComponent<FakeLeaderboard>(trace);
        gameOver = &scene().CreateObject("GameOver").AddComponent<FakeGameOver>();
        engine::SceneObject& warningObject = scene().CreateObject("Warning Panel");
        warningText = &warningObject.AddComponent<engine::ui::Label>();
        warningPanel = &warningObject.AddComponent<Kestrion::Tallyworks::Tutorial::WarningPanelController>(
            Kestrion::Tallyworks::Tutorial::WarningPanelController::Parts{.text = warningText});
        // The popups, startFrom, header and crown pointers are copied into the references here, so
        // those objects have to exist by now; creating one later would leave a null in the keeper.
        // The variables are passed by address, so a test can change their values at any time and
        // the controller sees the change.
        keeper =
            &scene().CreateObject("Keeper").AddComponent<Kestrion::Tallyworks::Board::BoardReferencesKeeper>(
                Kestrion::Tallyworks::Board::BoardReferencesKeeper::References{
                    .boardData = &saved,
                    .boardSettings = &settings,
                    .possibleValues = &values,
                    .boardBlocksPool = &pool,
                    .availablePicks = &picks,
                    .mergeBlockWithEpicRaceDecorationEvent = &raceDecorationEvent,
                    .crashReporting = &crashReporting,
                    .gameStateVariable = &gameStateVariable,
                    .mergeChainLength = &mergeChainLength,
                    .currentMaxValue = &currentMaxValue,
                    .allTimeMaxBlockValue = &allTimeMaxBlockValue,
                    .persistentAllTimeMaxBlockValue = &persistentMaxBlockValue,
                    .currentScoreVariable = &score,
                    .allTimeMaxScoreVariable = &bestScore,
                    .nextBlockGoalVariable = &nextBlockGoal,
                    .gameInProgress = &gameInProgress,
                    .canUseRevertMovePowerUp = &canUseRevertMove,
                    .resumePlaySFXStatus = &resumePlaySound,
                    .minBlockValueToShowBlockedUnlockedAnimation = &minUnlockPopupPower,
                    .reportZentrixBlockUnlockedSmall = &partnerUnlockPower,
                    .guidedTutorialStatus = &guidedStatus,
                    .guidedTutorialInProgressRuntimeVariable = &guidedInProgress,
                    .guidedTutorialChains = &guidedChains,
                    .guidedTutorialChainLengthRuntimeVariable = &guidedChainLength,
                    .guidedTutorialChainsStartingWithTwoLimit = &guidedStartOnTwoLimit,
                    .blockSelectSFXList = {&selectSound, &selectSound},
                    .moveHapticData = &moveHaptic,
                    .queueablePopupsController = popups,
                    .startFromController = startFrom,
                    .analyticsBridge = &analytics,
                    .statsController = &stats,
                    .scoreElementsController = header,
                    .scoreCrownContainer = crown,
                    .blockPointerEvents = &blockEvents,
                    .backgroundPointerEvents = &backgroundEvents});
        // Built after the keeper and the remaining collaborators for the same reason: their
        // pointers are copied at this point. The two callbacks put "highest" and "new game" into
        // the trace that the fakes also write to.
        controller =
            &scene().CreateObject("Board").AddComponent<BoardController>(BoardController::SceneReferences{
                .referencesKeeper = keeper,
                .gameOverSequenceController = gameOver,
                .tutorialController = tutorial,
                .leaderboardBridge = leaderboard,
                .warningPanelController = warningPanel,
                .onNewMaxValueReachedEvent = [this] { trace.push_back("highest"); },
                .onNewGameStartedEvent = [this] { trace.push_back("new game"); },
                .epicRaceStateChangedEvent = &raceStateChanged,
                .moveDelay = 0.01f});
        // The first frame runs only after everything is wired, because it triggers the
        // controller's Start.
        Step();
    }

    // Every new block takes this power, whatever the highest block.
    void SpawnOnly(int power) {
        // Entry 0 is filled too, since a new game begins with a highest block of 0. The two empty
        // slots are the power retired and the power added on reaching that highest block; left
        // empty, they cause neither pick popups nor replacements. This overwrites the whole table,
        // so special entries such as {{3}, 1, 3} must be written after it.
        for (int highest = 0; highest <= kTopPower; ++highest) {
            picks.Value[highest] = {{power}, std::nullopt, std::nullopt};
        }
    }

    // Continues a saved game of this layout whose highest block is `highest`.
    void ContinueWith(const Layout& layout, int highest) {
        // The save and the highest block are set before the controller is told to continue from
        // them. The highest block comes from the argument and is not worked out from the layout,
        // so the caller must keep the two consistent. The all-time highest block is left alone,
        // which lets a test decide whether the next merge counts as an unlock.
        saved.SetValue(StatusOf(layout));
        currentMaxValue.SetValue(highest);
        controller->ContinueExistingGame();
    }

    // Dereferences without a check, so the cell must be on the board and hold a block. For a cell
    // that may be empty, ask BoardData().GetValueAtPosition, which gives 0.
    BoardBlock& At(int row, int column) const { return *controller->BoardData().CellAt(row, column)->Block; }
    // A chain over the cells, released on the last.
    void Merge(const std::vector<std::pair<int, int>>& cells) {
        // Needs at least one cell, because front and back are undefined on an empty list. For {2,
        // 0}, {2, 1} it sends down on the first block, enter on the second and up on the second.
        // No frame passes here, so what can be seen right after the call happened during the
        // release itself.
        blockEvents.Invoke(EventType::PointerDown, &At(cells.front().first, cells.front().second), {});
        for (std::size_t i = 1; i < cells.size(); ++i) {
            blockEvents.Invoke(EventType::PointerEnter, &At(cells[i].first, cells[i].second), {});
        }
        blockEvents.Invoke(EventType::PointerUp, &At(cells.back().first, cells.back().second), {});
    }
    // Rounds to the nearest whole frame, so a quotient a hair under 30 still gives 30. At 60
    // frames a second, 0.5 s is 30 frames and 0.3 s is 18.
    void Advance(double seconds) { StepFrames(static_cast<int>(std::lround(seconds / kFrame))); }

    // The controller publishes its state as a plain integer for others to read. Tests compare this
    // copy with controller->GameState() to see that both change together.
    GameState SharedState() const { return static_cast<GameState>(gameStateVariable.Value()); }
    bool Logged(const std::string& text) {
        // Takes the captured lines out of the log, matching or not, so a second call sees just
        // what was logged in between. Tests call log.TakeLines() before the action to drop
        // messages from their setup.
        for (const LoggedLine& line : log.TakeLines()) {
            if (line.text.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // The fakes hold a reference to this list, so tests empty it with clear() after their setup
    // and then compare it whole.
    Trace trace;
    std::function<void()> onHaptic;

    // A saved board has to match these 3 rows and 3 columns, or continuing it starts a new game
    // instead.
    BoardSettingsVariable settings{"board_settings", {3, 3}};
    Kestrion::Tallyworks::ScriptableObjects::BoardDataVariable saved{"PlayerData_BoardData", std::nullopt};
    Kestrion::Tallyworks::ScriptableObjects::PossibleValuesScriptableObject values;
    Kestrion::Tallyworks::ScriptableObjects::AvailablePicksForValueScriptableObject picks;
    ComponentPool<BoardBlock> pool{
        engine::Prefab{"Block", [](engine::SceneObject& o) { o.AddComponent<BoardBlock>(); }}, 12};
    Kestrion::Tallyworks::Scripts::Events::MergeBlockWithEpicRaceDecorationEvent raceDecorationEvent;
    Kestrion::Tallyworks::Scripts::Events::BoardBlockPointerEvents blockEvents;
    Kestrion::Tallyworks::Scripts::Events::BackgroundPointerEvents backgroundEvents;
    Kestrion::Tallyworks::EpicRaceStateChangedEvent raceStateChanged;
    platform::LocalCrashReportingService crashReporting;

    IntVariable gameStateVariable{"game_state", 0};
    IntVariable mergeChainLength{"merge_chain_length", 0};
    // Reading the number takes two steps: the variable's Value() gives the wrapper and the
    // wrapper's Value() gives the integer. The score works the same way.
    Obscured_IntVariable currentMaxValue{"current_max_value", platform::ObscuredInt(0)};
    // Decides what counts as an unlock. With 8 here a new 9 is one and queues a popup; with 10 it
    // is not.
    IntVariable allTimeMaxBlockValue{"all_time_max_block_value", 0};
    IntVariable persistentMaxBlockValue{"persistent_all_time_max_block_value", 0};
    Obscured_BigIntegerVariable score{"current_score", platform::ObscuredBigInteger(0)};
    BigIntegerVariable bestScore{"all_time_max_score", platform::BigInteger(0)};
    // Starts at a number no test expects afterwards, so a new game that failed to write its goal
    // of 9 would be noticed.
    IntVariable nextBlockGoal{"next_block_goal", 7};
    BoolVariable gameInProgress{"game_in_progress", false};
    // Starts on because a new game has to switch it off; starting off would hide a forgotten
    // reset.
    BoolVariable canUseRevertMove{"can_use_revert_move", true};
    BoolVariable resumePlaySound{"resume_play_sfx", false};
    IntVariable minUnlockPopupPower{"min_block_value_to_show_unlock", 9};
    // The three partner thresholds sit on neighbouring powers, so raising the highest block from 8
    // to 10 passes the small and medium ones and stops short of the large one at 11.
    IntVariable partnerUnlockPower{"report_zentrix_block_unlocked_small", 9};
    IntVariable partnerUnlockMediumPower{"report_zentrix_block_unlocked_medium", 10};
    IntVariable partnerUnlockLargePower{"report_zentrix_block_unlocked_large", 11};
    // The guided first game, off unless a test switches it on.
    BoolVariable guidedStatus{"guided_tutorial_status", false};
    BoolVariable guidedInProgress{"guided_tutorial_in_progress", false};
    IntVariable guidedChains{"guided_tutorial_chains", 3};
    IntVariable guidedChainLength{"guided_tutorial_chain_length", 0};
    IntVariable guidedStartOnTwoLimit{"guided_tutorial_chains_starting_with_two_limit", 2};
    // Powers whose unlock is sent as an event of its own, such as "block_unlock_9".
    IntArrayVariable unlockReportPowers{"firebase_block_unlocked_levels", {9, 10}};
    // Without a bus (see BusRecorder) its reports go nowhere.
    Kestrion::Tallyworks::Analytics::AnalyticsBridge analytics{
        {.firebaseBlockUnlockedLevels = &unlockReportPowers,
         .zentrixReportBlockUnlockedSmall = &partnerUnlockPower,
         .zentrixReportBlockUnlockedMedium = &partnerUnlockMediumPower,
         .zentrixReportBlockUnlockedLarge = &partnerUnlockLargePower}};
    BoolVariable hapticsOn{"haptics_on", true};
    HapticSystem hapticSystem{HapticSystem::Wiring{&hapticsOn}};
    // A preset, because that is the kind of haptic FakeHaptics records.
    HapticData moveHaptic{&hapticSystem, {.presetType = HapticPresetType::LightImpact}};
    AudioData selectSound{nullptr, {}};
    Kestrion::Tallyworks::Utils::StatsVariables statsVariables;
    // Built from the counters of statsVariables, which therefore has to stay declared above it:
    // members are constructed in declaration order.
    Kestrion::Tallyworks::Utils::StatsController stats{statsVariables.Counters()};

    // These pointers refer to objects and components living in the scene. They are null until
    // SetUp fills them and are not deleted here.
    engine::SceneObject* crown = nullptr;
    Kestrion::Tallyworks::Board::TopElementsController* header = nullptr;
    engine::SceneObject* headerContent = nullptr;
    engine::SceneObject* headerPreview = nullptr;
    FakePopups* popups = nullptr;
    FakeStartFrom* startFrom = nullptr;
    FakeTutorial* tutorial = nullptr;
    FakeLeaderboard* leaderboard = nullptr;
    FakeGameOver* gameOver = nullptr;
    // Without localization it shows the key it is given.
    Kestrion::Tallyworks::Tutorial::WarningPanelController* warningPanel = nullptr;
    engine::ui::Label* warningText = nullptr;
    Kestrion::Tallyworks::Board::BoardReferencesKeeper* keeper = nullptr;
    BoardController* controller = nullptr;
    OpenLogChannels channels{{"Core"}, LogLevel::Warn};
    LogCapture log;
};

} // namespace boardcontrollertest
