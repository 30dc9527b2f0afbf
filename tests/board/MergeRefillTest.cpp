/*
 * Follows the board's data through spawning, merging, refilling, retiring powers and restoring a
 * saved game. The tests start from a known layout, force what may spawn, trigger one operation and
 * step time. They then compare three views of the same cells: the runtime grid, the saved board
 * and the blocks on screen. These change at different moments, since grid and save are settled
 * while blocks still fall, so many checks are tied to a time. A spawn power absent from the layout
 * makes new blocks recognisable.
 */
#include "BoardFixture.hpp"
#include "board/data/AvailablePicksForValueScriptableObject.hpp"
#include "engine/Resources.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Kestrion::Tallyworks::ScriptableObjects::AvailablePicksForValueScriptableObject;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Has to match the delay the fixture gives its board, as the expected waits per row are computed
// from it.
constexpr float kMoveDelay = 0.05f; // the fixture's

TEST(AvailablePicksTable, AMissingEntryFollowsTheHighestPower) {
    const AvailablePicksForValueScriptableObject table;
    // Without an entry the picks run from 12 below the highest power to 7 below it, so 20 gives 8
    // to 13. The removed pick is the one just under that range and the added pick is its top.
    // Nothing is clamped, so a highest power of 10 reaches down to -2.
    EXPECT_THAT(table.GetAvailablePicksForValue(10), ElementsAre(-2, -1, 0, 1, 2, 3));
    EXPECT_THAT(table.GetAvailablePicksForValue(20), ElementsAre(8, 9, 10, 11, 12, 13));
    EXPECT_EQ(table.GetRemovedPickForValue(20), 7);
    EXPECT_EQ(table.GetAddedPickForValue(20), 13);
}

TEST(AvailablePicksTable, TheShippedTableNeverSpawnsOrRetiresBelowPowerOne) {
    const auto table =
        AvailablePicksForValueScriptableObject::Load(engine::Resources(engine::Resources::DefaultRoot()));
    ASSERT_TRUE(table.has_value());
    for (int highest = 0; highest <= 40; ++highest) {
        for (const int pick : table->GetAvailablePicksForValue(highest)) {
            EXPECT_GE(pick, 1) << "highest " << highest;
        }
        // A highest power may have no pick to remove or add. The fallback of 1 lets such an entry
        // pass.
        EXPECT_GE(table->GetRemovedPickForValue(highest).value_or(1), 1) << "highest " << highest;
        EXPECT_GE(table->GetAddedPickForValue(highest).value_or(1), 1) << "highest " << highest;
    }
}

TEST_F(BoardFixture, DrawsFollowTheWeightsOfTheSpawnList) {
    Start(7, 5);
    // A power listed twice is twice as likely: about 23 of the 35 cells should hold a 1, and the
    // test asks for at least 18. The picks are updated before the board is filled, because the
    // fill draws from them.
    picks.Value[4] = {{1, 1, 2}, std::nullopt, std::nullopt};
    board.UpdateAvailablePicks(4);
    board.InitBoard(true, true, -1);
    int ones = 0;
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 5; ++column) {
            ones += RuntimePower(row, column) == 1 ? 1 : 0;
            EXPECT_THAT(RuntimePower(row, column), ::testing::AnyOf(1, 2));
        }
    }
    EXPECT_GT(ones, 35 / 2);
}

// A column with gaps at rows 4-6 under blocks at rows 0-3.
class RefillColumnTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        StartWithLayout({{1, 11, 1}, {2, 12, 2}, {3, 13, 3}, {4, 14, 4}, {5, 0, 5}, {6, 0, 6}, {7, 0, 7}});
        SpawnOnly(9);
        // The blocks are remembered before the refill, so that a test can tell a block that moved
        // from a new one with the same power.
        for (int row = 0; row < 4; ++row) {
            above[row] = BlockAt(row, 1);
        }
    }
    BoardBlock* above[4]{};
};

TEST_F(RefillColumnTest, GridAndSavedBoardAreFinalBeforeAnyFallEnds) {
    bool completed = false;
    board.FillTheBoard({1}, -1, [&] { completed = true; });

    // No frame has been stepped yet, so the callback and the final grid come from within the call
    // itself. The falls that follow only move what is seen.
    EXPECT_TRUE(completed);
    struct Landing {
        int fromRow;
        int toRow;
    };
    for (const Landing landing : {Landing{3, 6}, {2, 5}, {1, 4}, {0, 3}}) {
        EXPECT_EQ(BlockAt(landing.toRow, 1), above[landing.fromRow]) << "row " << landing.fromRow;
        EXPECT_EQ(above[landing.fromRow]->Row(), landing.toRow);
        EXPECT_TRUE(above[landing.fromRow]->SelectedToMove());
    }
    for (int row = 0; row < 7; ++row) {
        EXPECT_EQ(SavedPower(row, 1), RuntimePower(row, 1)) << "row " << row;
    }
    // New blocks start stacked one, two and three cells above the top row (y 600).
    struct Spawn {
        int row;
        float startY;
    };
    // The lowest gap takes the block nearest to the board, so the new blocks keep their order
    // while they fall.
    for (const Spawn spawn : {Spawn{2, 700}, {1, 800}, {0, 900}}) {
        ASSERT_NE(BlockAt(spawn.row, 1), nullptr);
        EXPECT_EQ(RuntimePower(spawn.row, 1), 9);
        EXPECT_FLOAT_EQ(BlockAt(spawn.row, 1)->LocalPosition().y, spawn.startY) << "row " << spawn.row;
    }
}

TEST_F(RefillColumnTest, EachCellWaitsOneDelayStepPerRowFromTheBottom) {
    board.FillTheBoard({1}, -1, {});
    std::vector<engine::Vector3> start;
    for (int row = 0; row < 7; ++row) {
        start.push_back(BlockAt(row, 1)->LocalPosition());
    }
    const double step = 0.01;
    double elapsed = 0.0;
    // Time adds up over the rows, so they are visited in the order they start: row 6 after 0.05 s,
    // row 0 after 0.35 s. Each block is checked shortly before its delay, still in place, and
    // again shortly after it.
    for (int row = 6; row >= 0; --row) {
        const BoardBlock& block = *BlockAt(row, 1);
        const double delay = kMoveDelay * (7 - row);
        for (; elapsed < delay - step; elapsed += step) {
            Step(step);
        }
        EXPECT_EQ(block.LocalPosition(), start[static_cast<std::size_t>(row)]) << "row " << row;
        Step(3 * step);
        elapsed += 3 * step;
        EXPECT_NE(block.LocalPosition(), start[static_cast<std::size_t>(row)]) << "row " << row;
    }
    StepFrames(60);
    for (int row = 0; row < 7; ++row) {
        EXPECT_FLOAT_EQ(BlockAt(row, 1)->LocalPosition().y, board.CellPosition(row, 1).y);
        EXPECT_FALSE(BlockAt(row, 1)->SelectedToMove());
    }
}

TEST_F(BoardFixture, ANewGamePlacesTheStartPowerInTheMiddleCell) {
    Start(7, 5);
    SpawnOnly(2);
    board.InitBoard(true, true, 9);
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 5; ++column) {
            // The middle comes from halving both sizes and dropping the remainder: 7 / 2 is row 3
            // and 5 / 2 is column 2.
            const int expected = row == 3 && column == 2 ? 9 : 2;
            EXPECT_EQ(RuntimePower(row, column), expected) << row << "," << column;
            EXPECT_EQ(SavedPower(row, column), expected) << row << "," << column;
        }
    }
}

// Three 2s stacked at the bottom of column 0 merge into the lowest one.
class MergeTimelineTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        StartWithLayout({{5, 6, 5}, {6, 5, 6}, {5, 6, 5}, {6, 5, 6}, {2, 5, 6}, {2, 6, 5}, {2, 5, 6}});
        // Writing every cell through the board brings the layout into the saved board, which the
        // tests below read and restore from.
        for (int row = 0; row < 7; ++row) {
            for (int column = 0; column < 3; ++column) {
                board.UpdateBlockValue(BlockAt(row, column), row, column, true);
            }
        }
        SpawnOnly(9);
        // The order matters: the last block of the chain stays and takes the merged power, the
        // others are consumed.
        chain = {BlockAt(4, 0), BlockAt(5, 0), BlockAt(6, 0)};
    }
    void Merge(bool tutorial) {
        board.HandleMerge(
            chain, 4, [this] { ++completions; }, tutorial);
    }
    // Steps to `until` seconds after the release, checking the saved board every frame.
    void RunTo(double until) {
        // The small tolerance keeps rounding in the summed frame times from adding an extra frame.
        while (elapsed + 1e-9 < until) {
            Step();
            elapsed += kFrame;
            const bool mergedSaved = SavedPower(6, 0) == 4;
            const bool consumedSaved = SavedPower(4, 0) == 2 || SavedPower(5, 0) == 2;
            // A save holding both the merged power and a block it was made from would give the
            // player that block twice on continuing.
            EXPECT_FALSE(mergedSaved && consumedSaved) << "at " << elapsed << " s";
        }
    }
    std::vector<BoardBlock*> chain;
    int completions = 0;
    double elapsed = 0.0;
};

TEST_F(MergeTimelineTest, TheMergedPowerArrivesAtAbout0_15AndTheRefillAt0_5) {
    Merge(false);
    // The consumed cells are emptied at the release, while the target keeps its old power until
    // the merge animation delivers the new one.
    EXPECT_EQ(RuntimePower(4, 0), 0);
    EXPECT_EQ(RuntimePower(5, 0), 0);
    EXPECT_EQ(RuntimePower(6, 0), 2);

    RunTo(0.13);
    EXPECT_EQ(chain[2]->PowerOfTwo(), 2);
    RunTo(0.2);
    EXPECT_EQ(chain[2]->PowerOfTwo(), 4);
    EXPECT_EQ(SavedPower(6, 0), 4);
    EXPECT_EQ(SavedPower(4, 0), 0);

    RunTo(0.49);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(RuntimePower(0, 0), 5);
    RunTo(0.52);
    EXPECT_EQ(completions, 1);
    // Column 0 fell by two and took two new blocks on top; no other column changed.
    EXPECT_THAT((std::vector{RuntimePower(0, 0), RuntimePower(1, 0), RuntimePower(2, 0), RuntimePower(3, 0),
                             RuntimePower(4, 0), RuntimePower(5, 0), RuntimePower(6, 0)}),
                ElementsAre(9, 9, 5, 6, 5, 6, 4));
    EXPECT_EQ(SavedPower(0, 0), 9);
    EXPECT_EQ(RuntimePower(0, 1), 6);
    RunTo(1.5);
    EXPECT_EQ(chain[2]->Alpha(), 1.0f);
}

TEST_F(MergeTimelineTest, DuringTheTutorialTheGapsStayOpen) {
    // The flag holds back just the refill: the merged power still arrives and the completion is
    // still called.
    Merge(true);
    RunTo(0.52);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(RuntimePower(4, 0), 0);
    EXPECT_EQ(RuntimePower(5, 0), 0);
    EXPECT_EQ(RuntimePower(6, 0), 4);
}

TEST_F(MergeTimelineTest, AGameStoppedBeforeTheRefillContinuesWithoutTheConsumedBlocks) {
    Merge(false);
    // This is after the merged power was saved, at about 0.15 s, and before the refill at 0.5 s,
    // so the save holds two open gaps.
    RunTo(0.3);
    const BoardStatus stored = *saved.Value();

    saved.SetValue(stored);
    BoardData continued;
    continued.SetReferences(*controller, *keeper, 0.5f, kMoveDelay, 700.0f, {});
    continued.InitBoardPositions({0, 0}, {400, 600}, {100, 100});
    continued.InitSpawnPositions({0, 0}, {400, 600}, {100, 100});
    continued.UpdateAvailablePicks(0);
    continued.InitBoard(false, false, -1);
    // Restoring comes after the positions, the picks and the empty board, since closing the gaps
    // both moves blocks and spawns new ones. The column ends as it would have without the
    // interruption.
    continued.RestoreSavedBoard();

    std::vector<int> columnZero;
    for (int row = 0; row < 7; ++row) {
        columnZero.push_back(continued.GetValueAtPosition(row, 0));
    }
    EXPECT_THAT(columnZero, ElementsAre(9, 9, 5, 6, 5, 6, 4));
}

TEST_F(BoardFixture, RetiredPowersShineThenExplodeAndTheBoardRefills) {
    StartWithLayout({{1, 3, 2}, {3, 1, 2}, {1, 3, 2}});
    SpawnOnly(4);
    // The entry lists the powers that may spawn, then the one to retire, here 1, which raises the
    // minimum to 2. The layout holds three 1s, at (0, 0), (1, 1) and (2, 0).
    picks.Value[14] = {{2, 3}, 1, std::nullopt};
    std::optional<int> oldMin;
    std::optional<int> newMin;
    board.UpdateRemovedPick(14, oldMin, newMin);
    ASSERT_EQ(oldMin, 1);
    EXPECT_EQ(newMin, 2);
    ASSERT_TRUE(board.HasValuesToReplace());
    BoardBlock* removed = BlockAt(0, 0);
    int completions = 0;

    board.StartReplacingValues([&] { ++completions; });
    // Starting uses up the queue and empties the cells in grid and save at once. The removed block
    // stays on screen for its effect, which is why the test keeps a pointer to it.
    EXPECT_FALSE(board.HasValuesToReplace());
    EXPECT_EQ(RuntimePower(0, 0), 0);
    EXPECT_EQ(SavedPower(1, 1), 0);
    StepFrames(11); // 0.18 s: still shining
    EXPECT_EQ(removed->Alpha(), 1.0f);
    StepFrames(3);
    EXPECT_LT(removed->Alpha(), 1.0f);
    StepFrames(9); // 0.38 s
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(RuntimePower(0, 0), 0);
    // This makes 25 frames, about 0.42 s, and the refill falls between here and the check at 0.38
    // s. Survivors are 2s and 3s and new blocks are 4s, so a 1 anywhere would be a retired block
    // left behind.
    StepFrames(2);
    EXPECT_EQ(completions, 1);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            EXPECT_THAT(RuntimePower(row, column), ::testing::AnyOf(2, 3, 4)) << row << "," << column;
        }
    }
}

TEST_F(BoardFixture, ABoardResetDropsTheRetiredQueue) {
    StartWithLayout({{1, 3, 2}, {3, 1, 2}, {2, 2, 2}});
    std::optional<int> oldMin;
    std::optional<int> newMin;
    board.UpdateRemovedPick(20, oldMin, newMin);
    ASSERT_TRUE(board.HasValuesToReplace());
    SpawnOnly(7);
    board.InitBoard(true, true, -1);
    // A queue that survived the reset would retire powers on a board it was not made for.
    EXPECT_FALSE(board.HasValuesToReplace());
}

TEST_F(BoardFixture, RaceDecorationOfAnEmptyCellIsOnlyReported) {
    StartWithLayout({{1, 0, 2}, {2, 3, 2}, {2, 2, 2}});
    // Gives the save some content first, so that the comparison and the text quoted in the report
    // have something to show.
    board.UpdateBlockValue(BlockAt(0, 0), 0, 0, true);
    const std::string before = SavedText();
    board.SetEpicRaceDecorationStatus(0, 1, true);
    EXPECT_EQ(SavedText(), before);
    ASSERT_EQ(crashReporting.LogLines().size(), 1u);
    EXPECT_EQ(crashReporting.LogLines()[0],
              "BOARD_DATA - errorMessage: Trying to set epic race decoration for a null block [0, 1], "
              "boardDataVariable: " +
                  before);

    board.SetEpicRaceDecorationStatus(0, 0, true);
    EXPECT_TRUE(BlockAt(0, 0)->HasEpicRaceDecoration());
    EXPECT_TRUE((*saved.Value()->Data)[0][0].HasEpicRaceDecoration);
    // The end of the race also has to reach the save, or the decoration would return with a
    // continued game.
    board.HandleEpicRaceEnded();
    EXPECT_FALSE((*saved.Value()->Data)[0][0].HasEpicRaceDecoration);
}

TEST_F(BoardFixture, AMergedDecoratedBlockIsCountedForTheRace) {
    StartWithLayout({{2, 2, 3}, {5, 6, 3}, {5, 6, 3}});
    BlockAt(0, 0)->SetHasEpicRaceDecoration(true);
    std::vector<engine::Vector2> counted;
    raceEvent.Subscribe([&](engine::Vector2 position) { counted.push_back(position); });
    // One of the two merged blocks is decorated, so one event is expected. It is raised during the
    // call, before any frame is stepped.
    board.HandleMerge({BlockAt(0, 0), BlockAt(0, 1)}, 3, {}, false);
    EXPECT_EQ(counted.size(), 1u);
}

TEST_F(BoardFixture, StartPointsComeFromTheMiddleColumnsOnly) {
    // Every cell can merge; the outer columns must never be offered.
    StartWithLayout(Layout(7, std::vector<int>(5, 3)));
    std::vector<int> columns;
    for (const BoardBlock* block : board.GetPossibleStartPoints()) {
        columns.push_back(block->Column());
    }
    // Three middle columns of seven rows give 21 candidates, with the centre cell first.
    EXPECT_EQ(columns.size(), 21u);
    EXPECT_THAT(columns, ::testing::Each(::testing::AllOf(::testing::Ge(1), ::testing::Le(3))));
    EXPECT_EQ(board.GetPossibleStartPoints().front(), BlockAt(3, 2));
}

} // namespace
