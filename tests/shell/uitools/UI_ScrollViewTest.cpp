/*
 * Tests a scroll view that reuses a fixed set of existing rows by moving those that leave a band
 * around the viewport. The rows are placed first, and the grid measures their spacing once it
 * starts. After Activated() a scroll moves a row by the height of the whole set and gives it a new
 * index derived from its position.
 */
#include "shell/uitools/UI_ScrollView.hpp"

#include "ListFixture.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Records the last index and the number of calls, so that a row left alone can be told from one
// that was given the same index again.
class GridRow : public engine::Component {
public:
    void SetIndex(int line) {
        index = line;
        ++calls;
    }
    int index = -1;
    int calls = 0;
};

// Makes GetIndex public so that its rounding can be tested directly.
class Grid : public UI_ScrollView<GridRow> {
public:
    using UI_ScrollView::GetIndex;
};

class UI_ScrollViewTest : public uitoolstest::ListFixture {
protected:
    // `rows` rows 100 apart hanging from the top of a content 20000 high.
    Grid& MakeGrid(int rows) {
        // The content is 20000 high in a viewport of 1000, so the normalized position spans 19000
        // units of travel.
        engine::SceneObject& object = MakeScrollView();
        content->SetSizeDelta({0.0f, 20000.0f});
        for (int i = 0; i < rows; ++i) {
            engine::SceneObject& row = content->Owner().CreateChild("Row");
            auto& rect = row.AddComponent<engine::ui::RectTransform>();
            rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
            rect.SetAnchoredPosition({0.0f, -100.0f * static_cast<float>(i)});
            rect.SetSizeDelta({1000.0f, 90.0f});
            row.AddComponent<GridRow>();
        }
        // Added after the rows exist; the step then lets it start and collect them.
        Grid& grid = object.AddComponent<Grid>();
        Step();
        return grid;
    }

    GridRow& Row(const Grid& grid, std::size_t i) const { return *grid.Items()[i].scrollComponent; }
};

TEST_F(UI_ScrollViewTest, ARowScrolledPastTheMarginJumpsToTheOtherEndAndIsReindexed) {
    Grid& grid = MakeGrid(12);
    ASSERT_EQ(grid.Items().size(), 12u);
    // The spacing is the distance between neighbouring rows, not their height of 90, and the
    // margin is half the set: 12 × 100 / 2 = 600.
    EXPECT_FLOAT_EQ(grid.RecordOffsetY(), 100.0f);
    EXPECT_FLOAT_EQ(grid.DisableMarginY(), 600.0f);
    grid.Activated();
    // Row 0 starts at the viewport's top (500): 351 up puts it at 851, past 600 + 250.
    scroll->SetVerticalNormalizedPosition(1.0f - 351.0f / 19000.0f);
    const auto& first = *grid.Items()[0].rectTransform;
    // Row 0 moves down by 12 × 100 = 1200, and -1200 / 100 gives its index of -12. Row 1 stands at
    // 751, still inside the band.
    EXPECT_FLOAT_EQ(first.AnchoredPosition().y, -1200.0f);
    EXPECT_EQ(Row(grid, 0).index, -12);
    for (std::size_t i = 1; i < 12; ++i) {
        EXPECT_EQ(Row(grid, i).calls, 0) << "row " << i << " stayed in the band";
    }
}

TEST_F(UI_ScrollViewTest, TheScrollViewTakesThePointerOnlyWhileTheListIsActivated) {
    Grid& grid = MakeGrid(12);
    EXPECT_FALSE(scroll->Enabled());
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_EQ(Row(grid, 0).calls, 0) << "scrolls are ignored before activation";
    grid.Activated();
    EXPECT_TRUE(scroll->Enabled());
    grid.Deactivated();
    EXPECT_FALSE(scroll->Enabled());
}

TEST_F(UI_ScrollViewTest, HalfLinesRoundToTheEvenLine) {
    Grid& grid = MakeGrid(12);
    // -1.5 and -2.5 both become -2, while 1.49 is no tie and rounds down to 1.
    EXPECT_EQ(grid.GetIndex(-150.0f), -2);
    EXPECT_EQ(grid.GetIndex(-250.0f), -2);
    EXPECT_EQ(grid.GetIndex(149.0f), 1);
}

TEST_F(UI_ScrollViewTest, AListOfFewerThanTwoRowsHasNoPitchAndNeverMovesARow) {
    for (const int rows : {0, 1}) {
        SCOPED_TRACE(rows);
        Grid& grid = MakeGrid(rows);
        EXPECT_FLOAT_EQ(grid.RecordOffsetY(), 0.0f);
        // Spacing needs two rows to measure. With a spacing of 0 the index is a plain 0 instead of
        // the result of a division by zero.
        EXPECT_EQ(grid.GetIndex(-500.0f), 0);
        grid.Activated();
        grid.SetStartIndex();
        scroll->SetVerticalNormalizedPosition(0.0f);
        if (rows == 1) {
            EXPECT_FLOAT_EQ(grid.Items()[0].rectTransform->AnchoredPosition().y, 0.0f);
            EXPECT_EQ(Row(grid, 0).index, 0);
        }
        // Destroying the canvas takes the list with it, and the step lets that finish before the
        // next round builds another.
        grid.Owner().Parent()->Destroy();
        Step();
    }
}

} // namespace
