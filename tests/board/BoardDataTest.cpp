/*
 * Checks the board model against real blocks: move and neighbour lookup, cell placement, filling,
 * saving, restoring and the repair of saved grids. Lookup tests write a layout into the runtime
 * cells without saving it. The saving tests wire a board of a chosen size, run an init or write
 * call, and compare the runtime cells with the saved record. Restoring takes two calls in order,
 * InitBoard and then RestoreSavedBoard, with the record loaded before both.
 */
#include "BoardFixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Kestrion::Tallyworks::Board::BlockInternalData;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Rows are listed from the top and 0 is an empty cell. The name becomes part of the test's name,
// so it must be unique and hold only letters, digits or underscores.
struct MoveCase {
    const char* name;
    BoardFixture::Layout layout;
    bool hasMove;
};

class BoardMovesTest : public BoardFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(BoardMovesTest, AMoveIsACellEqualToOneOfItsEightNeighbours) {
    StartWithLayout(GetParam().layout);
    EXPECT_EQ(board.HasAvailableMoves(), GetParam().hasMove);
}

// The first two layouts have their pair on one diagonal each, so a scan that checks only one
// diagonal direction misses one of them. Zeros compare like other values: two adjoining empty
// cells count as a move, a lone one does not. In EqualButTwoApart the four corner 1s are two cells
// from each other, which is too far.
INSTANTIATE_TEST_SUITE_P(
    Layouts, BoardMovesTest,
    ::testing::Values(MoveCase{"OnlyDiagonalPair", {{1, 2, 3}, {4, 1, 5}, {6, 7, 8}}, true},
                      MoveCase{"OnlyAntiDiagonalPair", {{1, 2, 3}, {4, 3, 5}, {6, 7, 8}}, true},
                      MoveCase{"PairInTheLastRow", {{1, 2, 3}, {4, 5, 6}, {7, 9, 9}}, true},
                      MoveCase{"NoPair", {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, false},
                      MoveCase{"EqualButTwoApart", {{1, 2, 1}, {3, 4, 5}, {1, 6, 1}}, false},
                      MoveCase{"TwoEmptyNeighbours", {{1, 2, 3}, {4, 0, 0}, {5, 6, 7}}, true},
                      MoveCase{"OneEmptyCell", {{1, 2, 3}, {4, 0, 5}, {6, 7, 8}}, false}),
    [](const ::testing::TestParamInfo<MoveCase>& param) { return param.param.name; });

TEST_F(BoardFixture, PositionsOutsideTheGridAnswerMinusOneAndNeverMerge) {
    StartWithLayout({{1, 1, 2}, {3, 4, 5}, {6, 7, 8}, {9, 10, 11}});
    // With 4 rows and 3 columns, (4,0) and (0,3) are the first positions past each edge. The
    // leading std::pair fixes the element type for the bare braces after it.
    for (const auto& [row, column] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {-1, -1}, {4, 3}}) {
        EXPECT_EQ(board.GetValueAtPosition(row, column), -1) << row << "," << column;
        EXPECT_FALSE(board.CanMergeWithNeighbors(row, column)) << row << "," << column;
    }
    // The last valid cell. It would be refused if the row were checked against the 3 columns.
    EXPECT_EQ(board.GetValueAtPosition(3, 2), 11);
    EXPECT_TRUE(board.CanMergeWithNeighbors(0, 1));
    // 11 has only 7, 8 and 10 around it.
    EXPECT_FALSE(board.CanMergeWithNeighbors(3, 2));
}

TEST_F(BoardFixture, NeighboursWithAValueAreTakenRowByRowAndStayInsideTheGrid) {
    StartWithLayout({{2, 2, 5}, {2, 9, 2}, {2, 2, 2}});
    const auto corner = board.GetNeighborsWithValue(0, 0, 2);
    ASSERT_TRUE(corner);
    ASSERT_EQ(corner->size(), 2U) << "(0,1) and (1,0); (1,1) holds 9";
    EXPECT_EQ(corner->at(0)->Column(), 1);
    EXPECT_EQ(corner->at(1)->Row(), 1);

    // The centre holds 9 but the search is for 2, so the value comes from the argument and not
    // from the cell. Seven of the eight neighbours match; (0,2) holds 5.
    const auto middle = board.GetNeighborsWithValue(1, 1, 2);
    ASSERT_TRUE(middle);
    std::vector<std::pair<int, int>> cells;
    for (const BoardBlock* block : *middle) {
        cells.emplace_back(block->Row(), block->Column());
    }
    EXPECT_THAT(cells, ElementsAre(std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 2},
                                   std::pair{2, 0}, std::pair{2, 1}, std::pair{2, 2}));

    // Drops whatever the setup and the calls above logged, so that the list below holds only the
    // error of the next call.
    log.TakeLines();
    // Row 3 is the first one past the grid. The answer is no list at all, which callers can tell
    // from an empty list.
    EXPECT_EQ(board.GetNeighborsWithValue(3, 0, 2), std::nullopt);
    EXPECT_THAT(log.TakeLines(),
                ElementsAre(ErrorLine("[CORE] Trying to get neighbors for invalid position: [3, 0]")));
}

TEST_F(BoardFixture, LaysOutCellsFromTheTopRowAndSpawnPointsOneCellAbove) {
    Start(7, 5);
    // Row 0 is the highest: y is 600 there and falls by 100 a row, to 0 in row 6. Column 4 gives x
    // = 4 * 100 = 400.
    EXPECT_EQ(board.CellPosition(0, 0), (engine::Vector3{0, 600, 0}));
    EXPECT_EQ(board.CellPosition(6, 4), (engine::Vector3{400, 0, 0}));
    ASSERT_EQ(board.SpawnPositions().size(), 5U);
    // Column 3 gives x = 300, and the spawn row is 600 + 100 = 700.
    EXPECT_EQ(board.SpawnPositions()[3], (engine::Vector2{300, 700}));
}

TEST_F(BoardFixture, ANewGameFillsEveryCellWithItsOwnRowAndColumn) {
    Start(3, 4);
    // Has to come before the fill: with a single power to draw, the expected record of each cell
    // is known.
    SpawnOnly(3);
    board.InitBoard(true, true, -1);
    const auto& grid = saved.Value()->Data;
    ASSERT_TRUE(grid);
    // Three rows of four cells, so a swap of rows and columns in the saved grid would show.
    ASSERT_EQ(grid->size(), 3U);
    for (int row = 0; row < 3; ++row) {
        ASSERT_EQ(grid->at(static_cast<std::size_t>(row)).size(), 4U);
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(grid->at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column)),
                      (BlockInternalData{3, row, column, false}));
        }
    }
    EXPECT_TRUE(saved.isDirty());
}

TEST_F(BoardFixture, ASavingWriteStoresTheBlockAndAnEmptyingWriteClearsTheDecoration) {
    Start(3, 3);
    board.InitBoard(true, true, -1);
    int told = 0;
    // Subscribed after the fill, so the counter sees only the writes made below.
    saved.Subscribe([&told] { ++told; });

    const engine::Vector2 world = board.CreateBlockWithDetails(1, 2, 6);
    // Column 2 gives x = 200 and row 1 gives y = 600 - 100 = 500, both relative to the blocks
    // container.
    EXPECT_EQ(world, keeper->BlocksContainerRectTransform()->Position() + (engine::Vector2{200, 500}));
    EXPECT_EQ(told, 1) << "told inside the write";
    BoardBlock* block = board.CellAt(1, 2)->Block;
    // A cell of 100 less the keeper's column spacing of 10.
    EXPECT_EQ(block->Size(), (engine::Vector2{90, 90}));
    block->SetEpicRaceDecorationStatus(true);
    // The flag set on the block reaches the saved record through this write, which is the second
    // notification.
    board.UpdateBlockValue(block, 1, 2, true);
    EXPECT_EQ(saved.Value()->Data->at(1).at(2), (BlockInternalData{6, 1, 2, true}));

    // A null block empties the cell: power and decoration are cleared, while the record keeps its
    // own row and column.
    board.UpdateBlockValue(nullptr, 1, 2, true);
    EXPECT_EQ(saved.Value()->Data->at(1).at(2), (BlockInternalData{0, 1, 2, false}));
    board.UpdateBlockValue(block, 3, 0, true);
    // One for the creation, one for the decorated write and one for the emptying write. Row 3 does
    // not exist on a board of three rows, so that call adds none.
    EXPECT_EQ(told, 3) << "nothing is written outside the grid";
}

TEST_F(BoardFixture, AContinuedGameRestoresOneBlockPerSavedCellWithItsDecoration) {
    Start(3, 3);
    // Powers run from 1 to 9 in reading order, which lets the loop below expect row * 3 + column +
    // 1, for example 5 at (1,1).
    saved.Serialized_Load(
        R"({"Data":[)"
        R"([{"PowerOfTwo":1,"Row":0,"Column":0,"HasEpicRaceDecoration":false},{"PowerOfTwo":2,"Row":0,"Column":1,"HasEpicRaceDecoration":true},{"PowerOfTwo":3,"Row":0,"Column":2,"HasEpicRaceDecoration":false}],)"
        R"([{"PowerOfTwo":4,"Row":1,"Column":0,"HasEpicRaceDecoration":false},{"PowerOfTwo":5,"Row":1,"Column":1,"HasEpicRaceDecoration":false},{"PowerOfTwo":6,"Row":1,"Column":2,"HasEpicRaceDecoration":false}],)"
        R"([{"PowerOfTwo":7,"Row":2,"Column":0,"HasEpicRaceDecoration":false},{"PowerOfTwo":8,"Row":2,"Column":1,"HasEpicRaceDecoration":true},{"PowerOfTwo":9,"Row":2,"Column":2,"HasEpicRaceDecoration":false}]]})");
    // Taken after the load and compared after the restore, to show that restoring leaves the saved
    // text unchanged.
    const std::string before = SavedText();

    board.InitBoard(false, false, -1);
    board.RestoreSavedBoard();

    EXPECT_EQ(controller->PoolsController().InstantiatedBlocks().size(), 9U);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const auto* cell = board.CellAt(row, column);
            ASSERT_NE(cell->Block, nullptr);
            EXPECT_EQ(cell->Value, row * 3 + column + 1);
            EXPECT_EQ(cell->Block->LocalPosition(), board.CellPosition(row, column));
        }
    }
    EXPECT_TRUE(board.CellAt(0, 1)->Block->HasEpicRaceDecoration());
    EXPECT_TRUE(board.CellAt(2, 1)->Block->HasEpicRaceDecoration());
    EXPECT_FALSE(board.CellAt(1, 1)->Block->HasEpicRaceDecoration());
    EXPECT_EQ(SavedText(), before);
    EXPECT_THAT(board.ColumnsWithEmptyCells(), IsEmpty());

    // Kept in a pointer because the reset takes the block out of its cell. The block is returned
    // to the pool and not destroyed, so it can still be inspected.
    BoardBlock* restored = board.CellAt(1, 1)->Block;
    board.ResetBoard(true);
    EXPECT_THAT(controller->PoolsController().InstantiatedBlocks(), IsEmpty());
    EXPECT_FALSE(restored->Owner().ActiveInHierarchy()) << "back in the pool";
    EXPECT_THAT(board.ColumnsWithEmptyCells(), ElementsAre(0, 1, 2));
    // The reset also empties the saved cell, which held 8 and a decoration, but keeps its row and
    // column.
    EXPECT_EQ(saved.Value()->Data->at(2).at(1), (BlockInternalData{0, 2, 1, false}));
}

TEST_F(BoardFixture, SavedCellsOfPowerZeroComeBackEmptyAndTheirColumnsAreRefilled) {
    Start(3, 3);
    SpawnOnly(6);
    // Two cells are empty: (0,1) with power 0 and (1,2) with power -2. Both records carry the
    // position (0,0), so a cell's place in the grid decides where it belongs.
    saved.SetValue(BoardStatus{BoardStatus::Grid{{{1, 0, 0, false}, {0, 0, 0, false}, {3, 0, 2, false}},
                                                 {{4, 1, 0, false}, {5, 1, 1, false}, {-2, 0, 0, true}},
                                                 {{7, 2, 0, false}, {8, 2, 1, false}, {9, 2, 2, false}}}});
    board.InitBoard(false, false, -1);
    board.RestoreSavedBoard();

    // Seven restored blocks and two spawned ones.
    EXPECT_EQ(controller->PoolsController().InstantiatedBlocks().size(), 9U);
    EXPECT_EQ(board.GetValueAtPosition(0, 1), 6);
    EXPECT_EQ(board.GetValueAtPosition(1, 2), 3) << "the block above fell into the gap";
    // Once the 3 has dropped from here to row 1, the gap is at the top and a new block fills it.
    EXPECT_EQ(board.GetValueAtPosition(0, 2), 6);
    EXPECT_THAT(board.ColumnsWithEmptyCells(), IsEmpty());
    EXPECT_EQ(saved.Value()->Data->at(1).at(2), (BlockInternalData{3, 1, 2, false}))
        << "the decoration of the empty cell is not carried over";
}

TEST_F(BoardFixture, ASavedGridThatIsMissingOrOfAnotherSizeIsEmptiedWithAWarning) {
    Start(3, 3);
    saved.SetValue(BoardStatus{});
    board.CheckSavedData();
    EXPECT_EQ(saved.Value()->Data, BoardStatus::ZeroGrid(3, 3));

    saved.SetValue(BoardStatus{BoardStatus::ZeroGrid(3, 4)});
    board.CheckSavedData();
    EXPECT_EQ(saved.Value()->Data, BoardStatus::ZeroGrid(3, 3));

    auto ragged = BoardStatus::ZeroGrid(3, 3);
    // The row count and the first rows still fit, so only a check of every row's length finds this
    // one.
    ragged[2].pop_back();
    saved.SetValue(BoardStatus{ragged});
    board.CheckSavedData();
    EXPECT_EQ(saved.Value()->Data, BoardStatus::ZeroGrid(3, 3));

    // The grid now has the right size, so this call must not add a fourth warning.
    board.CheckSavedData();
    EXPECT_THAT(
        log.TakeLines(),
        ElementsAre(
            WarningLine("[CORE] BoardDataVariable not initialized - initializing now"),
            WarningLine("[CORE] BoardDataVariable - saved data has different number of rows / columns - "
                        "updating saved data"),
            WarningLine("[CORE] BoardDataVariable - saved data has different number of rows / columns - "
                        "updating saved data")));
}

// Without a record (never saved, or saved text that no longer reads) a new game and the
// tutorial still get a full saved grid to write into.
TEST_F(BoardFixture, WritesIntoAFullZeroGridWhenTheSavedRecordIsAbsent) {
    Start(4, 3);
    saved.Serialized_Load("{broken");
    ASSERT_EQ(saved.Value(), std::nullopt);
    board.InitBoard(true, true, -1);
    EXPECT_TRUE(saved.Value()->HasGridOfSize(4, 3));

    saved.SetValue(std::nullopt);
    // With true as its last argument this overload writes the zero grid into the saved record.
    board.InitBoard(4, 3, true);
    EXPECT_TRUE(saved.Value()->HasGridOfSize(4, 3));
    EXPECT_EQ(saved.Value()->Data->at(3).at(2), (BlockInternalData{0, 3, 2, false}));

    saved.SetValue(BoardStatus{});
    // A write to a single cell builds the whole grid first, because there is no row to write into.
    board.UpdateBlockValue(nullptr, 2, 1, true);
    EXPECT_TRUE(saved.Value()->HasGridOfSize(4, 3)) << "a record without a grid";

    saved.SetValue(std::nullopt);
    board.TutorialInitBoardData();
    EXPECT_TRUE(saved.Value()->HasGridOfSize(4, 3));
}

TEST_F(BoardFixture, AStoredBoardSizeOutOfRangeGivesABoardOfTheDefaultSize) {
    settings.Serialized_Load(R"({"Rows":0,"Columns":100000})");
    // Called directly because Start would replace the stored size. Both numbers are out of range,
    // and the board takes the variable's default of 7 by 5.
    board.SetReferences(*controller, *keeper, 0.5f, 0.05f, 700.0f, {});
    EXPECT_EQ(board.Rows(), 7);
    EXPECT_EQ(board.Columns(), 5);
}

} // namespace
