/*
 * Checks what surrounds a move: raising the highest block, with its popups, reports and retired
 * powers, and the ways a game starts, continues, pauses and ends. Popup tests call
 * SetCurrentMaxValue directly instead of merging up to a value, then read the queue or end the
 * sequence by hand. Game-start tests look at the filled board together with the variables that
 * outlive a game, above all gameInProgress, which may be set only when there is a board to come
 * back to. The report tests add a message bus with recorders on top of the same setup.
 */
#include "BoardControllerFixture.hpp"
#include "board/powerup/HammerPowerUp.hpp"
#include "board/powerup/PowerUpsVariable.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/bus/Subsystem.hpp"
#include "framework/resources/Resource_SoftCurrency.hpp"

#include <any>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <typeindex>

namespace boardcontrollertest {
namespace {

using Kestrion::Tallyworks::Board::PowerUp::PowerUpType;
using Kestrion::Tallyworks::ScriptableObjects::BoardStatus;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The 1s at (0, 0) and (0, 1) are the only equal neighbours, so exactly one merge is possible. In
// the second layout the 4s at (1, 0) and (2, 2) do not touch, so there is none. The highest block
// is 8 in both.
const Layout kWithMoves = {{1, 1, 2}, {3, 4, 5}, {6, 7, 8}};
const Layout kWithoutMoves = {{1, 2, 3}, {4, 5, 6}, {7, 8, 4}};

// An empty cell reads as 0, and one is enough to fail. The size comes from the board itself, so it
// works for boards that are not 3 x 3.
bool Full(BoardController& board) {
    const auto& data = board.BoardData();
    for (int row = 0; row < data.Rows(); ++row) {
        for (int column = 0; column < data.Columns(); ++column) {
            if (data.GetValueAtPosition(row, column) <= 0) {
                return false;
            }
        }
    }
    return true;
}

// ---- The highest block ----

class HighestBlockTest : public BoardControllerFixture {
protected:
    void SetUp() override {
        // The base setup fills the whole pick table, so the two special entries have to come after
        // it.
        BoardControllerFixture::SetUp();
        // Reaching 9 retires power 1 and adds 3; reaching 10 retires 2 and adds 4. The all-time
        // highest of 8 makes both 9 and 10 new unlocks.
        picks.Value[9] = {{3}, 1, 3};
        picks.Value[10] = {{4}, 2, 4};
        allTimeMaxBlockValue.SetValue(8);
        ContinueWith(kWithMoves, 8);
        trace.clear();
    }
};

TEST_F(HighestBlockTest, RaisingItAboveTheUnlockedBlocksQueuesUnlocksThenPickChanges) {
    // A jump of two has to handle the powers in between as well: 9 and 10 both bring their unlock,
    // their added pick and their retired pick.
    controller->SetCurrentMaxValue(10);

    // Queued in the order raised; the queue keeps them by priority, arrival order among equals.
    EXPECT_THAT(popups->QueuedScreens(), ElementsAre(QueuedScreenDetails{ScreenType::NewBlockUnlocked, 9},
                                                     QueuedScreenDetails{ScreenType::NewBlockUnlocked, 10},
                                                     QueuedScreenDetails{ScreenType::BlockAdded, 3},
                                                     QueuedScreenDetails{ScreenType::BlockAdded, 4},
                                                     QueuedScreenDetails{ScreenType::BlockRemoved, 1},
                                                     QueuedScreenDetails{ScreenType::BlockRemoved, 2}));
    EXPECT_EQ(allTimeMaxBlockValue.Value(), 10);
    EXPECT_EQ(persistentMaxBlockValue.Value(), 10);
    EXPECT_EQ(currentMaxValue.Value().Value(), 10);
    EXPECT_EQ(controller->CurrentMaxValue(), 10);
    // The board still shows two 1s and a 2, the powers just retired, so they wait to be replaced.
    EXPECT_TRUE(controller->BoardData().HasValuesToReplace());
    // One callback for the whole jump, not one for each power passed.
    EXPECT_THAT(trace, ElementsAre("highest"));
    // Raised while the board waits for input: the popups take the board at once.
    EXPECT_EQ(controller->GameState(), GameState::ShowingPopups);
}

// An all-time highest of 12 means 9 and 10 were unlocked in an earlier game, so no popup is due.
// The retired powers are on this board all the same and must still go.
TEST_F(HighestBlockTest, RaisingItWithinTheUnlockedBlocksStillRetiresPowers) {
    allTimeMaxBlockValue.SetValue(12);

    controller->SetCurrentMaxValue(10);

    EXPECT_THAT(popups->QueuedScreens(), IsEmpty());
    EXPECT_TRUE(controller->BoardData().HasValuesToReplace());
    EXPECT_EQ(allTimeMaxBlockValue.Value(), 12);
    EXPECT_EQ(currentMaxValue.Value().Value(), 10);
    EXPECT_EQ(controller->GameState(), GameState::ReadyForInput);
}

// The highest block can only rise within a game. A request for 20 is cut to 15, and the 9 that
// follows is lower, so it is ignored.
TEST_F(HighestBlockTest, AValueNotAboveTheCurrentOneChangesNothing) {
    controller->SetCurrentMaxValue(8);
    controller->SetCurrentMaxValue(kTopPower + 5);
    EXPECT_EQ(controller->CurrentMaxValue(), kTopPower) << "clamped to the value table";

    controller->SetCurrentMaxValue(9);
    EXPECT_EQ(controller->CurrentMaxValue(), kTopPower);
}

// Keeps the text payloads of one command group: partner milestones and plain analytics
// event names.
class BusRecorder : public Kestrion::Packages::Subsystem::Subsystem {
public:
    // Holds a reference to the test's list, so the list must stay alive as long as the bus can
    // still deliver to this recorder.
    BusRecorder(std::type_index group, std::vector<std::string>& calls) : _group(group), _calls(calls) {}
    void AddSupportedCommandGroups() override { Commands.push_back(_group); }
    std::any ExecuteCommand(const Kestrion::Packages::Subsystem::Command& /*command*/,
                            const std::any& parameters) override {
        // The pointer form of any_cast gives null for another type instead of throwing, so
        // commands without a text payload are skipped quietly.
        if (const auto* text = std::any_cast<std::string>(&parameters)) {
            _calls.push_back(*text);
        }
        return {};
    }

private:
    std::type_index _group;
    std::vector<std::string>& _calls;
};

class HighestBlockReportsTest : public HighestBlockTest {
protected:
    using Bus = Kestrion::Packages::Subsystem::Facade;

    void SetUp() override {
        // The bus is created after the board is set up, so whatever continuing the game reports
        // does not reach the recorders.
        HighestBlockTest::SetUp();
        Bus::CreateInstance();
        Bus::Instance()->AddSystem<BusRecorder>(
            typeid(Kestrion::Packages::Subsystem::Zentrix::ZentrixCommands), partnerMilestones);
        Bus::Instance()->AddSystem<BusRecorder>(
            typeid(Kestrion::Packages::Subsystem::Analytics::CustomAnalyticsCommands), analyticsEvents);
    }
    void TearDown() override {
        // The bus is a shared instance that outlives the test object, while its recorders refer to
        // the two lists below. It has to be emptied and removed here, or a later test would
        // inherit recorders writing to destroyed lists.
        Bus::Instance()->ResetInstance();
        Bus::RemoveInstance();
        HighestBlockTest::TearDown();
    }

    std::vector<std::string> partnerMilestones;
    std::vector<std::string> analyticsEvents;
};

// Passing 9 and 10 in one jump reports both. The large partner threshold is 11, so it stays
// silent.
TEST_F(HighestBlockReportsTest, EveryNewlyUnlockedPowerIsReported) {
    controller->SetCurrentMaxValue(10);

    EXPECT_THAT(partnerMilestones, ElementsAre("block_unlock_small", "block_unlock_medium"));
    EXPECT_THAT(analyticsEvents, ElementsAre("block_unlock_9", "block_unlock_10"));
}

// With 9 already unlocked, the same jump from 8 to 10 reports 10 alone: the all-time highest
// decides, not the current one.
TEST_F(HighestBlockReportsTest, PowersUnlockedBeforeAreNotReportedAgain) {
    allTimeMaxBlockValue.SetValue(9);

    controller->SetCurrentMaxValue(10);

    EXPECT_THAT(partnerMilestones, ElementsAre("block_unlock_medium"));
    EXPECT_THAT(analyticsEvents, ElementsAre("block_unlock_10"));
}

// Retiring the 1 in the corner leaves a new 7 there, next to no 7: no move is left.
TEST_F(BoardControllerFixture, ReplacingRetiredPowersCanEndTheGame) {
    // Entry 9 is written after SpawnOnly, which would otherwise erase the retirement of power 1.
    SpawnOnly(7);
    picks.Value[9] = {{7}, 1, std::nullopt};
    allTimeMaxBlockValue.SetValue(8);
    ContinueWith(kWithoutMoves, 8);
    // This layout ends the game as soon as it is continued. The first game-over sequence is
    // allowed to run out and its count is cleared, then the state is forced back, so that the
    // later count belongs to the second ending.
    Advance(0.5);
    gameOver->shown = 0;
    controller->SetGameState(GameState::ReadyForInput);
    controller->SetCurrentMaxValue(9);
    ASSERT_EQ(controller->GameState(), GameState::ShowingPopups);
    // Popups start 0.3 s after the state changes; before that there is no endSequence to call.
    Advance(0.3);
    ASSERT_TRUE(popups->endSequence);

    popups->endSequence();
    // Ending the popups does not reopen the board while retired powers wait on it; they are
    // replaced first, and the check for moves follows.
    EXPECT_EQ(controller->GameState(), GameState::ReplacingBoardValues);
    Advance(0.4);

    // The other 7 stands at (2, 0), two rows below, so the new block has no partner.
    EXPECT_EQ(At(0, 0).PowerOfTwo(), 7);
    EXPECT_EQ(controller->GameState(), GameState::GameOver);
    Advance(0.5);
    EXPECT_EQ(gameOver->shown, 1);
}

// ---- Starting, continuing and ending games ----

TEST_F(BoardControllerFixture, APlainNewGameFillsTheBoardAndIsThenInProgress) {
    score.SetValue(300);
    allTimeMaxBlockValue.SetValue(11);
    currentMaxValue.SetValue(11);

    controller->StartNewGame();

    EXPECT_TRUE(Full(*controller));
    EXPECT_TRUE(gameInProgress.Value());
    EXPECT_EQ(score.Value().Value(), 0);
    EXPECT_EQ(currentMaxValue.Value().Value(), 0);
    EXPECT_EQ(allTimeMaxBlockValue.Value(), 0);
    EXPECT_EQ(nextBlockGoal.Value(), 9);
    EXPECT_FALSE(canUseRevertMove.Value());
    EXPECT_EQ(controller->GameState(), GameState::ReadyForInput);
}

// The offer is available on purpose, to show that this way of starting passes it by and goes
// straight to a filled board.
TEST_F(BoardControllerFixture, TheFirstRealGameAfterTheTutorialSkipsTheOfferAndTheNewGameCallback) {
    startFrom->offered = true;

    controller->TutorialStartNewGame();

    EXPECT_EQ(startFrom->shown, 0);
    EXPECT_THAT(trace, IsEmpty()) << "no new-game callback";
    EXPECT_TRUE(Full(*controller));
    EXPECT_TRUE(gameInProgress.Value());
    EXPECT_EQ(nextBlockGoal.Value(), 9);
    EXPECT_EQ(controller->GameState(), GameState::ReadyForInput);
}

// A chosen starting block and the values the new game should begin with. The next goal is 9 after
// choosing 4, and 13, one above the choice, after choosing 12.
struct StartFromCase {
    int selection;
    int allTimeMaxBlockValue;
    int nextBlockGoal;
};

class StartFromTest : public BoardControllerFixture, public ::testing::WithParamInterface<StartFromCase> {};

// Two stages: the offer leaves the board empty and the game not in progress, and only the
// selection fills it. The chosen block then sits in the centre cell, (1, 1) on this board.
TEST_P(StartFromTest, TheGameIsInProgressOnlyOnceTheChosenBoardIsFilled) {
    startFrom->offered = true;
    controller->StartNewGame();
    ASSERT_EQ(startFrom->shown, 1);
    EXPECT_FALSE(gameInProgress.Value()) << "leaving the offer must not leave an empty game to continue";
    EXPECT_THAT(controller->PoolsController().InstantiatedBlocks(), IsEmpty());

    startFrom->OnSelectionMade.Invoke(GetParam().selection);

    EXPECT_TRUE(gameInProgress.Value());
    EXPECT_EQ(controller->BoardData().GetValueAtPosition(1, 1), GetParam().selection);
    EXPECT_EQ(allTimeMaxBlockValue.Value(), GetParam().allTimeMaxBlockValue);
    EXPECT_EQ(currentMaxValue.Value().Value(), GetParam().selection);
    EXPECT_EQ(nextBlockGoal.Value(), GetParam().nextBlockGoal);
    // The controller stops listening after the answer, so a second selection cannot start another
    // game over this one.
    EXPECT_EQ(startFrom->OnSelectionMade.Count(), 0U);
}

INSTANTIATE_TEST_SUITE_P(Selections, StartFromTest,
                         ::testing::Values(StartFromCase{4, 4, 9}, StartFromCase{12, 12, 13}));

TEST_F(BoardControllerFixture, ADeclinedOfferStartsAPlainGame) {
    startFrom->offered = true;
    controller->StartNewGame();
    ASSERT_EQ(startFrom->shown, 1);

    // The answer that stands for no choice. It must not be treated as a power, which would place a
    // block or count one as unlocked.
    startFrom->OnSelectionMade.Invoke(Kestrion::Tallyworks::Board::StartFromController::kNoStartBlock);

    EXPECT_TRUE(Full(*controller));
    EXPECT_TRUE(gameInProgress.Value());
    EXPECT_EQ(allTimeMaxBlockValue.Value(), 0) << "no block was chosen, so none counts as unlocked";
    EXPECT_EQ(nextBlockGoal.Value(), 9);
    EXPECT_EQ(startFrom->OnSelectionMade.Count(), 0U);
}

TEST_F(BoardControllerFixture, ContinuingRestoresTheSavedBoard) {
    ContinueWith(kWithMoves, 8);

    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            EXPECT_EQ(At(row, column).PowerOfTwo(), kWithMoves[row][column]);
        }
    }
    EXPECT_EQ(controller->CurrentMaxValue(), 8);
    EXPECT_EQ(controller->GameState(), GameState::ReadyForInput);
}

// A save the controller has to refuse. It is a function, so the board is built when the test runs.
struct InvalidSaveCase {
    const char* name;
    std::function<std::optional<BoardStatus>()> saved;
};

class InvalidSaveTest : public BoardControllerFixture,
                        public ::testing::WithParamInterface<InvalidSaveCase> {};

TEST_P(InvalidSaveTest, StartsANewGameInstead) {
    saved.SetValue(GetParam().saved());
    // The flag claims a game to continue, which is the situation where a bad save matters; it is
    // still set at the end, now for the replacement game.
    gameInProgress.SetValue(true);
    log.TakeLines();

    controller->ContinueExistingGame();

    EXPECT_TRUE(Logged("Saved board data is invalid - starting a new game"));
    EXPECT_TRUE(Full(*controller));
    // The bad record must be overwritten with a 3 x 3 board, or the next attempt to continue would
    // meet it again.
    ASSERT_TRUE(saved.Value().has_value() && saved.Value()->Data.has_value());
    EXPECT_EQ(saved.Value()->Data->size(), 3U);
    EXPECT_EQ(saved.Value()->Data->front().size(), 3U);
    EXPECT_TRUE(gameInProgress.Value());
}

// Two cases lack data, two have the wrong shape (4 x 3 and 3 x 2), and the last has the right
// shape but holds no block.
INSTANTIATE_TEST_SUITE_P(
    Saves, InvalidSaveTest,
    ::testing::Values(InvalidSaveCase{"NoRecord", [] { return std::optional<BoardStatus>(); }},
                      InvalidSaveCase{"NoGrid", [] { return std::optional<BoardStatus>(BoardStatus{}); }},
                      InvalidSaveCase{
                          "MoreRows",
                          [] {
                              return std::optional(StatusOf({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 2, 3}}));
                          }},
                      InvalidSaveCase{"FewerColumns",
                                      [] {
                                          return std::optional(StatusOf({{1, 2}, {4, 5}, {7, 8}}));
                                      }},
                      InvalidSaveCase{"EmptyBoard",
                                      [] {
                                          return std::optional(StatusOf({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}));
                                      }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The state changes at once, but the sequence waits 30 frames, leaving the final board visible for
// half a second.
TEST_F(BoardControllerFixture, ABoardWithoutMovesEndsTheGameAndShowsTheSequenceLater) {
    ContinueWith(kWithoutMoves, 8);

    EXPECT_EQ(controller->GameState(), GameState::GameOver);
    EXPECT_EQ(SharedState(), GameState::GameOver);
    StepFrames(29);
    EXPECT_EQ(gameOver->shown, 0);
    Step();
    EXPECT_EQ(gameOver->shown, 1);
}

// A running game with a score of 1000 is set up first, so the reset has something to clear. The
// board is filled again, yet the flag stays off: the new blocks are not a game the player has
// begun.
TEST_F(BoardControllerFixture, EndingTheGameLeavesAFreshBoardThatIsNotInProgress) {
    ContinueWith(kWithoutMoves, 8);
    gameInProgress.SetValue(true);
    score.SetValue(1000);

    controller->ResetProgress();

    EXPECT_FALSE(gameInProgress.Value());
    EXPECT_EQ(score.Value().Value(), 0);
    EXPECT_EQ(currentMaxValue.Value().Value(), 0);
    ASSERT_TRUE(saved.Value()->Data.has_value());
    EXPECT_EQ((*saved.Value()->Data)[0][0].PowerOfTwo, 1) << "the saved board is a newly filled one";
}

TEST_F(BoardControllerFixture, APowerUpTakesTheBoardAndGivesItBackThroughTheCheck) {
    Resource_SoftCurrency hammers{"hammers", 1, "HAMMERS", false};
    BoolEvent hammerStatus;
    Kestrion::Tallyworks::Board::PowerUp::HammerPowerUp hammer{&hammers, &hammerStatus};
    Kestrion::Tallyworks::Board::PowerUp::PowerUpsVariable powerUps;
    powerUps._data = {{PowerUpType::Hammer, &hammer}};
    // The wiring must be in place before the power-up is used, because the controller looks it up
    // by type.
    controller->PowerUpsController().SetWiring({.powerUps = &powerUps});
    ContinueWith(kWithoutMoves, 8);

    controller->OnPlayerUsePowerUp(PowerUpType::Hammer);
    EXPECT_EQ(controller->GameState(), GameState::UsingPowerUp);
    EXPECT_EQ(SharedState(), GameState::UsingPowerUp);

    controller->ResumeGame(true);
    // The board has no move, so arriving at GameOver and not at ReadyForInput shows that resuming
    // ran the check for moves.
    EXPECT_EQ(controller->GameState(), GameState::GameOver);
}

TEST_F(BoardControllerFixture, TheEndOfARaceClearsTheDecorationsOnTheBoard) {
    ContinueWith(kWithMoves, 8);
    controller->SetEpicRacesDecorationStatus(0, 2, true);
    // Nine blocks are on the board and the decorated one no longer qualifies, which leaves 8.
    ASSERT_EQ(controller->GetEligibleBlocksForEpicRacesDecorations().size(), 8U);

    // A race that is merely running must not touch the decorations; its end clears them on the
    // block and in the saved board alike, so they do not return when the game is continued.
    raceStateChanged.Invoke(Kestrion::Tallyworks::EpicRaceState::InProgress);
    EXPECT_TRUE(At(0, 2).HasEpicRaceDecoration());
    raceStateChanged.Invoke(Kestrion::Tallyworks::EpicRaceState::Ended);
    EXPECT_FALSE(At(0, 2).HasEpicRaceDecoration());
    EXPECT_FALSE((*saved.Value()->Data)[0][2].HasEpicRaceDecoration);
}

TEST_F(BoardControllerFixture, TheTutorialLaysOutACentredBoardAndOpensIt) {
    controller->TutorialUpdateBoardSize(2, 3);
    const float cell = controller->ScreenController().BlockSize().x;
    // Two columns centred on zero put the first one half a cell to the left.
    EXPECT_FLOAT_EQ(controller->BoardData().CellPosition(0, 0).x, -0.5f * cell);
    EXPECT_FLOAT_EQ(controller->BoardData().CellPosition(0, 0).y, 1.5f * cell);
    EXPECT_EQ(controller->GameState(), GameState::ReadyForInput);

    controller->TutorialCreateBlockWithDetails(0, 0, 3);
    EXPECT_EQ(At(0, 0).PowerOfTwo(), 3);
    controller->TutorialClearBoard();
    // The cell is empty now, so its value is read through the board data; At would need a block
    // there.
    EXPECT_EQ(controller->BoardData().GetValueAtPosition(0, 0), 0);
    EXPECT_THAT(controller->PoolsController().InstantiatedBlocks(), IsEmpty());
}

} // namespace
} // namespace boardcontrollertest
