/*
 * Drives the board editor through its cycle of opening, typing into cells and pressing Done, and
 * checks what reaches the scene and the shared variables. Initialize builds the cells from the
 * board settings and the saved board, SetText on a cell's field updates that cell and the two
 * highest-block variables, and OnDonePressed writes the cells back and closes the editor.
 * Variables and counters live in the fixture and carry over from one table row to the next, so
 * expected values can depend on earlier rows.
 */
#include "CheatBoardFixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class CheatBoardControllerTest : public CheatBoardFixture {};

// The expected positions fit a 1000 by 1000 area centred on zero. Six columns give a step of 1000
// / 6 = 166.67 and five rows a step of 1000 / 5 = 200, so column 3 lies at (3 - 2.5) * 166.67 =
// 83.33 and row 4 at (2 - 4) * 200 = -400. A cell is 10 smaller than its step both ways, hence
// 156.67 by 190.
TEST_F(CheatBoardControllerTest, CellsOfASixByFiveBoardSitOnAGridWithTheTopRowAtFourHundred) {
    struct Case {
        int row;
        int column;
        float x;
        float y;
    };
    Controller().Initialize();
    ASSERT_EQ(Controller().Cells().size(), 30U);
    for (const Case& c : {Case{0, 0, -416.6667f, 400}, Case{0, 1, -250, 400}, Case{1, 0, -416.6667f, 200},
                          Case{2, 3, 83.3333f, 0}, Case{4, 5, 416.6667f, -400}}) {
        const CheatCell& cell = CellAt(c.row, c.column);
        const engine::ui::RectTransform& rect = *engine::ui::RectTransform::Of(cell.Owner());
        // The name puts the column before the row, the reverse of CellAt's arguments.
        EXPECT_EQ(cell.Owner().Name(),
                  "Clone[" + std::to_string(c.column) + ", " + std::to_string(c.row) + "]");
        EXPECT_NEAR(rect.LocalPosition().x, c.x, 1e-3) << cell.Owner().Name();
        EXPECT_NEAR(rect.LocalPosition().y, c.y, 1e-3) << cell.Owner().Name();
        EXPECT_FLOAT_EQ(rect.LocalPosition().z, 0) << cell.Owner().Name();
        EXPECT_NEAR(rect.SizeDelta().x, 156.6667f, 1e-3) << cell.Owner().Name();
        EXPECT_FLOAT_EQ(rect.SizeDelta().y, 190) << cell.Owner().Name();
        // The cell template sets a scale of 2, so a 1 here proves that the controller resets it.
        EXPECT_FLOAT_EQ(rect.LocalScale().x, 1) << cell.Owner().Name();
        EXPECT_EQ(cell.Owner().Parent(), &settings.gridContainer->Owner());
    }
}

// Power 0 has no entry in the value table, so an empty cell shows "0" in its field but a blank
// label. In the last case the 2 by 2 grid still supplies 5 for (0, 0), while (4, 5) lies outside
// it and falls back to 0.
TEST_F(CheatBoardControllerTest, CellsShowTheSavedBoardAndStartEmptyWhereItHasNoPower) {
    struct Case {
        const char* name;
        std::optional<BoardStatus> saved;
        int topLeft;
        int bottomRight;
    };
    Grid full = BoardStatus::ZeroGrid(5, 6);
    full[0][0].PowerOfTwo = 4;
    full[4][5].PowerOfTwo = 9;
    const std::vector<Case> cases{
        {"a saved board", BoardStatus{full}, 4, 9},
        {"no saved board", std::nullopt, 0, 0},
        {"a saved board without a grid", BoardStatus{}, 0, 0},
        {"a grid of an older, smaller board", BoardStatus{GridOf({{5, 1}, {2, 2}})}, 5, 0},
    };
    for (const Case& c : cases) {
        // The same controller is opened again for each case, so a value left over from the
        // previous one would fail here: after 4 and 9 the second case expects 0 and 0.
        boardData.SetValue(c.saved);
        Controller().Initialize();
        ASSERT_EQ(Controller().Cells().size(), 30U) << c.name;
        EXPECT_EQ(CellAt(0, 0).blockInternalData(),
                  (Kestrion::Tallyworks::Board::BlockInternalData{c.topLeft, 0, 0, false}))
            << c.name;
        EXPECT_EQ(CellAt(4, 5).blockInternalData().PowerOfTwo, c.bottomRight) << c.name;
        EXPECT_EQ(FieldOf(CellAt(0, 0)).Text(), std::to_string(c.topLeft)) << c.name;
        EXPECT_EQ(LabelOf(CellAt(0, 0)).Text(), c.topLeft == 0 ? "" : std::to_string(1 << c.topLeft))
            << c.name;
    }
    // Opening the editor raises no highest block.
    EXPECT_EQ(currentMax.Value(), 3);
}

TEST_F(CheatBoardControllerTest, OpeningAgainReplacesEveryCellAndDropsTheNextValues) {
    Controller().Initialize();
    Controller().OnAddNewNextBlock();
    Controller().Initialize();
    // Cells of the first opening leave the container only with the frame that ChildrenOf runs; a
    // count of 60 would mean that the old set stayed.
    EXPECT_EQ(ChildrenOf(settings.gridContainer), 30U);
    EXPECT_EQ(ChildrenOf(settings.nextBlocksContainer), 0U);
    EXPECT_EQ(Controller().Cells().size(), 30U);
    EXPECT_THAT(Controller().NextCells(), IsEmpty());
    EXPECT_THAT(Controller().NextValues(), IsEmpty());
    EXPECT_TRUE(editor->ActiveSelf());
}

TEST_F(CheatBoardControllerTest, WithoutBoardSettingsTheEditorStaysClosed) {
    struct Case {
        const char* name;
        bool wired;
    };
    for (const Case& c : {Case{"settings not wired", false}, Case{"settings without a value", true}}) {
        settings.boardSettings = c.wired ? &boardSettings : nullptr;
        boardSettings.SetValue(std::nullopt);
        // Builds its own controller instead of using Controller(), because each case needs
        // different settings at construction. The object starts inactive, so the check below shows
        // that Initialize did not open it.
        CheatBoardController& controller =
            scene().CreateObject(c.name, false).AddComponent<CheatBoardController>(settings);
        controller.Initialize();
        EXPECT_FALSE(controller.Owner().ActiveSelf()) << c.name;
        EXPECT_THAT(controller.Cells(), IsEmpty()) << c.name;
        EXPECT_THAT(log.TakeLines(), ElementsAre(ErrorLine("[CORE] _boardSettings not assigned"))) << c.name;
    }
}

// The rows edit one cell in sequence, and the maxima only rise. They start at 3 and 6: typing 5
// lifts the current one alone, 8 lifts both, and the later 2 leaves both at 8. Text that is no
// number, or a negative one, counts as power 0 but stays in the field, whereas an emptied field is
// rewritten to "0". Power 12 is accepted and raises both maxima although the table ends at 10;
// just its label stays blank.
TEST_F(CheatBoardControllerTest, AnEditedCellShowsItsPowerAndRaisesTheHighestBlocks) {
    struct Case {
        const char* typed;
        const char* field;
        const char* label;
        int power;
        int currentMax;
        int allTimeMax;
    };
    const std::vector<Case> cases{
        {"5", "5", "32", 5, 5, 6},    {"8", "8", "256", 8, 8, 8}, {"2", "2", "4", 2, 8, 8},
        {"abc", "abc", "", 0, 8, 8},  {"", "0", "0", 0, 8, 8},    {"-3", "-3", "", 0, 8, 8},
        {"12", "12", "", 12, 12, 12},
    };
    Controller().Initialize();
    CheatCell& cell = CellAt(1, 2);
    for (const Case& c : cases) {
        FieldOf(cell).SetText(c.typed);
        Step();
        EXPECT_EQ(FieldOf(cell).Text(), c.field) << '"' << c.typed << '"';
        EXPECT_EQ(LabelOf(cell).Text(), c.label) << '"' << c.typed << '"';
        EXPECT_EQ(cell.blockInternalData(),
                  (Kestrion::Tallyworks::Board::BlockInternalData{c.power, 1, 2, false}))
            << '"' << c.typed << '"';
        EXPECT_EQ(currentMax.Value(), c.currentMax) << '"' << c.typed << '"';
        EXPECT_EQ(allTimeMax.Value(), c.allTimeMax) << '"' << c.typed << '"';
    }
    EXPECT_THAT(log.TakeLines(), IsEmpty());
}

TEST_F(CheatBoardControllerTest, MissingTablesAndVariablesAreReportedAndChangeNothing) {
    const engine::Prefab withoutTable = CellTemplate(nullptr, false);
    // The template and the missing variable have to be in place before the first Controller()
    // call, which hands the settings over.
    settings.cheatCell = &withoutTable;
    settings.allTimeMaxValue = nullptr;
    boardSettings.SetValue(BoardSettings{3, 3});
    Controller().Initialize();
    // Discards whatever opening the editor logged, so that the comparison below sees just the
    // lines caused by the edit.
    log.TakeLines();
    FieldOf(CellAt(0, 0)).SetText("7");
    EXPECT_EQ(LabelOf(CellAt(0, 0)).Text(), "");
    EXPECT_EQ(CellAt(0, 0).blockInternalData().PowerOfTwo, 7);
    // 7 is above 3, yet the current maximum stays: with one of the two variables missing, neither
    // is raised.
    EXPECT_EQ(currentMax.Value(), 3);
    EXPECT_THAT(log.TakeLines(), ElementsAre(ErrorLine("[CORE] Invalid _possibleValues"),
                                             ErrorLine("[CORE] Variables not assigned!")));
}

// Whatever shape the saved board had, Done leaves a full 5 by 6 grid that matches the cells. The
// first case also carries a true flag in (0, 0), which has to come through the cell unchanged or
// the comparison of whole entries would not match the saved one.
TEST_F(CheatBoardControllerTest, DoneWritesEveryCellIntoTheSavedBoardAndClosesTheEditor) {
    struct Case {
        const char* name;
        std::optional<BoardStatus> saved;
    };
    Grid full = BoardStatus::ZeroGrid(5, 6);
    full[0][0] = {6, 0, 0, true};
    full[3][4] = {2, 3, 4, false};
    const std::vector<Case> cases{
        {"a saved board", BoardStatus{full}},
        {"no saved board yet", std::nullopt},
        {"a saved board without a grid", BoardStatus{}},
        {"a grid of an older, smaller board", BoardStatus{GridOf({{1, 1}, {1, 1}})}},
    };
    for (const Case& c : cases) {
        boardData.SetValue(c.saved);
        Controller().Initialize();
        // Cleared after opening, so a dirty flag found later can come only from the edits or from
        // Done.
        boardData.SetIsDirty(false);
        FieldOf(CellAt(0, 1)).SetText("3");
        FieldOf(CellAt(4, 5)).SetText("10");
        Controller().OnDonePressed();

        // Has to be an ASSERT: the next line dereferences both the value and its grid.
        ASSERT_TRUE(boardData.Value() && boardData.Value()->HasGridOfSize(5, 6)) << c.name;
        const Grid& grid = *boardData.Value()->Data;
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 6; ++column) {
                EXPECT_EQ(grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)],
                          CellAt(row, column).blockInternalData())
                    << c.name << " [" << row << ", " << column << "]";
            }
        }
        EXPECT_EQ(grid[0][1].PowerOfTwo, 3) << c.name;
        EXPECT_EQ(grid[4][5].PowerOfTwo, 10) << c.name;
        EXPECT_TRUE(boardData.isDirty()) << c.name;
        EXPECT_FALSE(editor->ActiveSelf()) << c.name;
    }
    // One validation for each of the four cases.
    EXPECT_EQ(validations, 4);
    // The saved text is what a restart reads back.
    Kestrion::Tallyworks::ScriptableObjects::BoardDataVariable restarted{"PlayerData_BoardData",
                                                                         std::nullopt};
    restarted.Serialized_Load(boardData.Serialized_Save());
    EXPECT_EQ(restarted.Value(), boardData.Value());
}

// The extra events depend on the status last passed to SetGameRunningStatus, and before any call
// the game counts as not running. Validation happens on each Done regardless, hence 3 validations
// against 1 extra event.
TEST_F(CheatBoardControllerTest, DoneRaisesTheGameRunningEventsOnlyWhileAGameRuns) {
    Controller().Initialize();
    Controller().OnDonePressed();
    EXPECT_EQ(gameRunningEvents, 0);
    Controller().SetGameRunningStatus(true);
    // Done closed the editor, so it is opened again before the next press.
    Controller().Initialize();
    Controller().OnDonePressed();
    EXPECT_EQ(gameRunningEvents, 1);
    Controller().SetGameRunningStatus(false);
    Controller().Initialize();
    Controller().OnDonePressed();
    EXPECT_EQ(gameRunningEvents, 1);
    EXPECT_EQ(validations, 3);
}

} // namespace
