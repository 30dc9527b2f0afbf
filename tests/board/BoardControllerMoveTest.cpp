/*
 * Plays merges through pointer events and checks what a move does, in which order and on which
 * frame. Releasing a chain puts the controller into ProcessMove at once; half a second later
 * score, callbacks, haptic and refill have happened and the board goes to ReadyForInput or, with
 * popups queued, to ShowingPopups. The tests fix that timeline first and then vary one condition
 * at a time: top blocks, an unknown power, an equal best score, a failing report, a running
 * tutorial and a chain that is dropped. Layouts and spawn powers are chosen together so that a
 * move remains after the refill, since otherwise the game would end.
 */
#include "BoardControllerFixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace boardcontrollertest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One move played under two conditions: with no popup waiting, and with an unlock popup queued by
// the move itself.
struct TimelineCase {
    const char* name;
    // Above 9 the merged 9 is no unlock, so no popup is queued.
    int allTimeMaxBlockValue;
    // The combo is evaluated once when the board reopens directly and not at all when popups take
    // over.
    int combosEvaluated;
    GameState stateAfterCheck;
};

class MoveTimelineTest : public BoardControllerFixture, public ::testing::WithParamInterface<TimelineCase> {};

// Two 8s merge into a 9; column 0 falls and takes a new 3 beside the 3 at (0, 1).
TEST_P(MoveTimelineTest, CompletesTheMoveInOrderOnTheClock) {
    const TimelineCase& param = GetParam();
    // After the refill the board is {3, 3, 4}, {2, 6, 7}, {5, 9, 2}, where the two 3s are the one
    // neighbouring pair. With a spawn power of 1 there would be no pair and the check would end
    // the game instead.
    SpawnOnly(3);
    allTimeMaxBlockValue.SetValue(param.allTimeMaxBlockValue);
    // The race must be running for the merge to count towards it at the end of this test.
    stats.SetEpicRaceState(Kestrion::Tallyworks::EpicRaceState::InProgress);
    ContinueWith({{2, 3, 4}, {5, 6, 7}, {8, 8, 2}}, 8);
    controller->SetTutorialCallbacks([this] { trace.push_back("tutorial"); });
    // Starts at -1, a count the controller cannot report, so a hook that never ran fails the
    // comparison instead of passing as 0.
    int combosAtScore = -1;
    leaderboard->onReport = [&] { combosAtScore = controller->MergeEffectsController().Evaluations(); };
    int combosAtHaptic = -1;
    GameState stateAtHaptic = GameState::None;
    bool ladderPlayingAtHaptic = false;
    onHaptic = [&] {
        combosAtHaptic = controller->MergeEffectsController().Evaluations();
        stateAtHaptic = controller->GameState();
        ladderPlayingAtHaptic = controller->SoundsController().Index().has_value();
    };
    // A leftover length that has to be gone after the release; the chain publishes its own length
    // on the way.
    mergeChainLength.SetValue(5);
    // Drops what the setup recorded, so the lists below hold the entries of this move alone.
    trace.clear();

    Merge({{2, 0}, {2, 1}});

    // No frame has passed yet. The release alone takes the board, resets the chain length and
    // counts one merge with two blocks removed, although one block of the pair's place will hold
    // the result.
    EXPECT_EQ(controller->GameState(), GameState::ProcessMove);
    EXPECT_EQ(SharedState(), GameState::ProcessMove);
    EXPECT_EQ(mergeChainLength.Value(), 0);
    EXPECT_EQ(statsVariables.allTimeMergesCount.Value(), 1);
    EXPECT_EQ(statsVariables.blocksRemoved.Value(), 2);
    // Frames 1 to 29: the effects of the move have to wait for the 30th, not trickle in.
    StepFrames(29);
    EXPECT_THAT(trace, IsEmpty());

    Step(); // t = 0.5 s
    EXPECT_THAT(trace, ElementsAre("tutorial", "highest", "score", "haptic"));
    // The hooks pin the order inside this one frame: the score is reported before the combo is
    // evaluated, the haptic plays after it, and the state leaves ProcessMove last.
    EXPECT_EQ(combosAtScore, 0);
    EXPECT_EQ(combosAtHaptic, param.combosEvaluated);
    EXPECT_EQ(stateAtHaptic, GameState::ProcessMove);
    // The sound ladder still has a position while the haptic plays and loses it before the frame
    // is over, as the later check on Index shows.
    EXPECT_TRUE(ladderPlayingAtHaptic);
    EXPECT_EQ(controller->GameState(), param.stateAfterCheck);
    EXPECT_EQ(SharedState(), param.stateAfterCheck);
    // The score is the merged block's own value: power 9 is worth 512.
    EXPECT_EQ(score.Value().Value(), 512);
    EXPECT_FALSE(controller->SoundsController().Index().has_value());
    EXPECT_EQ(controller->CurrentMaxValue(), 9);
    EXPECT_EQ(At(2, 1).PowerOfTwo(), 9);
    EXPECT_EQ(At(0, 0).PowerOfTwo(), 3);
    // With a popup queued no combo was evaluated, so there is no last merge to inspect. Otherwise
    // the merge position is the cell the chain was released on.
    if (param.combosEvaluated > 0) {
        EXPECT_EQ(controller->MergeEffectsController().LastEvaluatedMergeCount(), 2);
        EXPECT_EQ(controller->MergeEffectsController().LastMergePosition().x, At(2, 1).LocalPosition().x);
    }

    // The race counter follows a further 30 frames after the move's check. It is still 0 on frame
    // 59, and the one merge of two blocks has added 2 on frame 60.
    StepFrames(29);
    EXPECT_EQ(stats.EpicRacesMergesCount().Value(), 0);
    Step(); // t = 1.0 s
    EXPECT_EQ(stats.EpicRacesMergesCount().Value(), 2);
}

// With an all-time highest of 10 the new 9 is nothing new; with 8 it is an unlock, so its popup
// holds the board.
INSTANTIATE_TEST_SUITE_P(Popups, MoveTimelineTest,
                         ::testing::Values(TimelineCase{"NoneQueued", 10, 1, GameState::ReadyForInput},
                                           TimelineCase{"UnlockQueued", 8, 0, GameState::ShowingPopups}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Follows the popup branch to its end: the state changes first, the sequence starts 18 frames
// later, and input returns once the sequence reports that it is over.
TEST_F(BoardControllerFixture, QueuedPopupsShowAfterTheMoveAndTheBoardOpensWhenTheyEnd) {
    SpawnOnly(3);
    allTimeMaxBlockValue.SetValue(8);
    ContinueWith({{2, 3, 4}, {5, 6, 7}, {8, 8, 2}}, 8);
    Merge({{2, 0}, {2, 1}});
    Advance(0.5);
    ASSERT_EQ(controller->GameState(), GameState::ShowingPopups);
    EXPECT_THAT(popups->QueuedScreens(), ElementsAre(QueuedScreenDetails{ScreenType::NewBlockUnlocked, 9}));

    // The state is already ShowingPopups during these 17 frames, so the board is closed to input
    // before a popup is visible.
    StepFrames(17);
    EXPECT_EQ(popups->sequencesStarted, 0);
    Step(); // 0.3 s after entering ReadyForInput
    ASSERT_EQ(popups->sequencesStarted, 1);

    popups->endSequence();
    EXPECT_EQ(controller->GameState(), GameState::ReadyForInput);
    EXPECT_EQ(SharedState(), GameState::ReadyForInput);
}

// Two 15s would make a 16, which the value table does not hold. The result stays at 15 and scores
// 32768. The gap at (0, 0) is refilled with a 3 above the 3 at (1, 0), so a move is left.
TEST_F(BoardControllerFixture, AMergeOfTwoTopBlocksMakesATopBlockAndGivesInputBack) {
    SpawnOnly(3);
    allTimeMaxBlockValue.SetValue(kTopPower);
    ContinueWith({{kTopPower, kTopPower, 2}, {3, 4, 5}, {6, 7, 3}}, kTopPower);
    log.TakeLines();

    Merge({{0, 0}, {0, 1}});
    Advance(0.5);

    EXPECT_EQ(controller->GameState(), GameState::ReadyForInput);
    EXPECT_EQ(At(0, 1).PowerOfTwo(), kTopPower);
    EXPECT_EQ(controller->CurrentMaxValue(), kTopPower);
    EXPECT_EQ(score.Value().Value(), 1 << kTopPower);
    EXPECT_FALSE(Logged("Could not update score"));
}

// The score comes from the table's text, so without entry 9 there is nothing to add. The move must
// still finish, or the player would be stuck in ProcessMove.
TEST_F(BoardControllerFixture, APowerMissingFromTheValueTableScoresNothingButEndsTheMove) {
    SpawnOnly(3);
    allTimeMaxBlockValue.SetValue(10);
    values.Value.erase(9);
    ContinueWith({{2, 3, 4}, {5, 6, 7}, {8, 8, 2}}, 8);
    log.TakeLines();

    Merge({{2, 0}, {2, 1}});
    Advance(0.5);

    EXPECT_TRUE(Logged("Could not update score for merged power of two: 9"));
    EXPECT_EQ(score.Value().Value(), 0);
    EXPECT_EQ(controller->GameState(), GameState::ReadyForInput);
}

// The best score before the move and what a move worth 4 should make of it.
struct ScoreCase {
    const char* name;
    int bestBefore;
    bool crownShown;
    bool reported;
    int bestAfter;
};

class ScoreTest : public BoardControllerFixture, public ::testing::WithParamInterface<ScoreCase> {};

// Two 1s merge into a 2, worth 4.
TEST_P(ScoreTest, OnlyAScoreAboveTheBestIsANewBest) {
    const ScoreCase& param = GetParam();
    SpawnOnly(2);
    allTimeMaxBlockValue.SetValue(10);
    ContinueWith({{1, 1, 4}, {5, 6, 7}, {8, 9, 10}}, 10);
    bestScore.SetValue(param.bestBefore);
    // The crown starts in the opposite state, so the test passes only if the move itself sets it
    // either way.
    crown->SetActive(!param.crownShown);
    trace.clear();

    Merge({{0, 0}, {0, 1}});
    Advance(0.5);

    EXPECT_EQ(score.Value().Value(), 4);
    EXPECT_EQ(bestScore.Value(), param.bestAfter);
    EXPECT_EQ(crown->ActiveSelf(), param.crownShown);
    EXPECT_EQ(std::ranges::count(trace, "score"), param.reported ? 1 : 0);
}

// A score of 4 against a best of 4 is no new best: no crown and no report. Against 3 it is, and
// the best becomes 4.
INSTANTIATE_TEST_SUITE_P(Best, ScoreTest,
                         ::testing::Values(ScoreCase{"Equal", 4, false, false, 4},
                                           ScoreCase{"Above", 3, true, true, 4}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The best score starts at 0, so a score of 4 triggers a report, which throws. The exception has
// to end as a log line, with the haptic and the return of input still following.
TEST_F(BoardControllerFixture, AFailingReportNeverStopsTheMove) {
    SpawnOnly(2);
    allTimeMaxBlockValue.SetValue(10);
    ContinueWith({{1, 1, 4}, {5, 6, 7}, {8, 9, 10}}, 10);
    leaderboard->fails = true;
    trace.clear();

    Merge({{0, 0}, {0, 1}});
    Advance(0.5);

    EXPECT_THAT(trace, ElementsAre("score", "haptic"));
    EXPECT_EQ(controller->GameState(), GameState::ReadyForInput);
    EXPECT_TRUE(Logged("failed: leaderboard offline"));
}

// Blocks do not refill during the tutorial, so the layout carries a pair of 6s that leaves a merge
// on the board. Statistics, score and the highest-block callback stay untouched.
TEST_F(BoardControllerFixture, ATutorialMergeOnlyRunsTheTutorialsCompletion) {
    allTimeMaxBlockValue.SetValue(10);
    ContinueWith({{1, 1, 4}, {5, 6, 6}, {8, 9, 10}}, 10);
    tutorial->inProgress = true;
    controller->SetTutorialCallbacks([this] { trace.push_back("tutorial"); });
    trace.clear();

    Merge({{0, 0}, {0, 1}});
    Advance(0.5);

    EXPECT_THAT(trace, ElementsAre("tutorial", "haptic"));
    EXPECT_EQ(statsVariables.allTimeMergesCount.Value(), 0);
    EXPECT_EQ(score.Value().Value(), 0);
    EXPECT_EQ(controller->BoardData().GetValueAtPosition(0, 0), 0) << "the tutorial keeps its gaps";
    EXPECT_EQ(controller->GameState(), GameState::ReadyForInput);
}

// Going back to the first block shortens the chain to one, and releasing there merges nothing. The
// header returns to the score at once, but the published length stays at 2 until StartNewGame sets
// it to 0.
TEST_F(BoardControllerFixture, ADroppedChainKeepsItsPublishedLengthUntilTheNextReset) {
    allTimeMaxBlockValue.SetValue(10);
    ContinueWith({{1, 1, 4}, {5, 6, 7}, {8, 9, 10}}, 10);
    blockEvents.Invoke(EventType::PointerDown, &At(0, 0), {});
    blockEvents.Invoke(EventType::PointerEnter, &At(0, 1), {});
    EXPECT_EQ(mergeChainLength.Value(), 2);
    // The preview carries a power, not a number: two 1s would make power 2, shown as 4.
    EXPECT_EQ(header->MergedValue(), 2);
    EXPECT_TRUE(headerPreview->ActiveSelf());
    EXPECT_FALSE(headerContent->ActiveSelf()) << "the preview takes the score's place";

    blockEvents.Invoke(EventType::PointerEnter, &At(0, 0), {});
    blockEvents.Invoke(EventType::PointerUp, &At(0, 0), {});
    EXPECT_EQ(header->MergedValue(), std::nullopt);
    EXPECT_FALSE(headerPreview->ActiveSelf());
    EXPECT_TRUE(headerContent->ActiveSelf());
    EXPECT_EQ(mergeChainLength.Value(), 2);
    EXPECT_EQ(controller->GameState(), GameState::ReadyForInput);

    controller->StartNewGame();
    EXPECT_EQ(mergeChainLength.Value(), 0);
}

} // namespace
} // namespace boardcontrollertest
