/*
 * Checks the list of upcoming block values in the board editor, from adding and editing cells to
 * storing them. Each next cell has a value at the same position in NextValues, and OnDonePressed
 * appends the values of 1 or more to the stored queue. Deleting a cell removes both at once, while
 * its scene object remains until the frame ends.
 */
#include "CheatBoardFixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>

namespace {

using Kestrion::Tallyworks::CheatBoard::CheatMenuNextValuesVariable;
using Kestrion::Tallyworks::CheatBoard::NextCheatValues;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class CheatNextValuesTest : public CheatBoardFixture {
protected:
    // Opens the editor and adds one next cell per typed text.
    void AddNextValues(const std::vector<const char*>& typed) {
        // Opening clears the next cells of the previous round, so each call starts from an empty
        // list.
        Controller().Initialize();
        for (const char* text : typed) {
            Controller().OnAddNewNextBlock();
            // New cells go to the end, so back() is the one just added.
            FieldOf(*Controller().NextCells().back()).SetText(text);
        }
    }
    CheatNextCell& NextCell(std::size_t index) { return *Controller().NextCells().at(index); }
};

TEST_F(CheatNextValuesTest, ANewNextCellStartsAtZeroUnderItsContainer) {
    Controller().Initialize();
    Controller().OnAddNewNextBlock();
    ASSERT_EQ(Controller().NextCells().size(), 1U);
    EXPECT_THAT(Controller().NextValues(), ElementsAre(0));
    EXPECT_EQ(FieldOf(NextCell(0)).Text(), "0");
    EXPECT_EQ(NextCell(0).Owner().Parent(), &settings.nextBlocksContainer->Owner());
    // The template's scale is 2, so the controller has to reset next cells too.
    EXPECT_FLOAT_EQ(engine::ui::RectTransform::Of(NextCell(0).Owner())->LocalScale().x, 1);
}

// In the second case "abc" and "-4" count as 0 and are skipped, so 2 and 4 follow the stored 7 and
// 1. Text that cannot be parsed is treated as an empty queue and does not block new values.
TEST_F(CheatNextValuesTest, DoneQueuesTheValuesOfOneOrMoreInOrderBehindTheStoredOnes) {
    struct Case {
        const char* name;
        const char* stored;
        std::vector<const char*> typed;
        std::vector<int> queued;
    };
    const std::vector<Case> cases{
        {"3, 0 and 5 queue 3 and 5", R"({"NextValues":[]})", {"3", "0", "5"}, {3, 5}},
        {"behind the stored values", R"({"NextValues":[7,1]})", {"2", "abc", "-4", "4"}, {7, 1, 2, 4}},
        {"unreadable stored text starts an empty queue", "{not json", {"6"}, {6}},
        {"nothing typed keeps the queue", R"({"NextValues":[9]})", {}, {9}},
    };
    for (const Case& c : cases) {
        nextValues.Serialized_Load(c.stored);
        AddNextValues(c.typed);
        Controller().OnDonePressed();
        ASSERT_TRUE(nextValues.Value()) << c.name;
        EXPECT_EQ(
            std::vector<int>(nextValues.Value()->NextValues.begin(), nextValues.Value()->NextValues.end()),
            c.queued)
            << c.name;
    }
}

TEST_F(CheatNextValuesTest, TheQueueSurvivesARestart) {
    AddNextValues({"3", "0", "5"});
    Controller().OnDonePressed();
    const std::string saved = nextValues.Serialized_Save();
    EXPECT_EQ(saved, R"({"NextValues":[3,5]})");
    CheatMenuNextValuesVariable restarted{"cheat_next_values"};
    // A new variable holds an empty queue and not an absent value.
    EXPECT_EQ(restarted.Value(), NextCheatValues{});
    restarted.Serialized_Load(saved);
    EXPECT_EQ(restarted.Value(), nextValues.Value());
}

TEST_F(CheatNextValuesTest, AnEmptiedFieldQueuesNothingAndRaisesNoHighestBlock) {
    AddNextValues({"9"});
    FieldOf(NextCell(0)).SetText("");
    EXPECT_EQ(FieldOf(NextCell(0)).Text(), "0");
    EXPECT_THAT(Controller().NextValues(), ElementsAre(0));
    Controller().OnDonePressed();
    EXPECT_THAT(nextValues.Value()->NextValues, IsEmpty());
    // 9 was typed above and exceeds both maxima, yet neither moved: next cells, unlike grid cells,
    // do not raise them.
    EXPECT_EQ(currentMax.Value(), 3);
    EXPECT_EQ(allTimeMax.Value(), 6);
}

TEST_F(CheatNextValuesTest, DeletingTakesOutTheValueAndTheCellEvenTwiceInOneFrame) {
    AddNextValues({"1", "2", "3", "4"});
    // Both references are taken before the first delete, because afterwards index 1 names a
    // different cell.
    CheatNextCell& first = NextCell(0);
    CheatNextCell& second = NextCell(1);
    first.OnDeleteEntry();
    second.OnDeleteEntry();
    EXPECT_THAT(Controller().NextValues(), ElementsAre(3, 4));
    ASSERT_EQ(ChildrenOf(settings.nextBlocksContainer), 2U);
    EXPECT_EQ(FieldOf(NextCell(0)).Text(), "3");
    EXPECT_EQ(&settings.nextBlocksContainer->Owner().Child(0), &NextCell(0).Owner());
    EXPECT_EQ(&settings.nextBlocksContainer->Owner().Child(1), &NextCell(1).Owner());

    // Edits after a delete go to the value of the cell that was edited.
    FieldOf(NextCell(1)).SetText("8");
    // The edited cell was created fourth and now stands at index 1. A position remembered from its
    // creation would miss the value 4 that has to become 8.
    EXPECT_THAT(Controller().NextValues(), ElementsAre(3, 8));
    EXPECT_THAT(log.TakeLines(), IsEmpty());
}

TEST_F(CheatNextValuesTest, ACellNoLongerListedIsReported) {
    AddNextValues({"1"});
    CheatNextCell& cell = NextCell(0);
    cell.OnDeleteEntry();
    // No frame may run between these calls: the deleted cell's object exists until then, and the
    // reference would dangle afterwards. This second delete and the update below each log one
    // error and change nothing.
    cell.OnDeleteEntry();
    Controller().OnNextCellValueUpdated(cell, 5);
    EXPECT_THAT(Controller().NextValues(), IsEmpty());
    EXPECT_THAT(log.TakeLines(), ElementsAre(ErrorLine("[CORE] NextCell not in the list!"),
                                             ErrorLine("[CORE] NextCell not in the list!")));
}

} // namespace
