/*
 * Tests a list that shows any number of entries through a small set of rows made from a template.
 * Start makes enough rows to fill the viewport plus one, Initialize sets the entry count and
 * content height, and scrolling gives rows new slots and indices. The rows read the fixture's
 * `data` by index, so what they show reveals a row whose position and index have drifted apart.
 * The main check compares the rows in view with the data after each scroll.
 */
#include "shell/uitools/VerticalRecyclerView.hpp"

#include "ListFixture.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// A row that shows entry `index` of its list's data, and nothing for an index outside it.
class DataRow : public ScrollElementBase {
public:
    // Keeps a reference, so the vector must outlive the row; refilling it is seen at the next
    // SetIndex.
    explicit DataRow(const std::vector<std::string>& data) : _data(data) {}
    // The base call keeps Index() in step with the text. Indices outside the data are normal for a
    // short list, which has more rows than entries, and must clear the text left by an earlier
    // entry.
    void SetIndex(int index) override {
        ScrollElementBase::SetIndex(index);
        shown = index >= 0 && index < static_cast<int>(_data.size()) ? _data[static_cast<std::size_t>(index)]
                                                                     : "";
    }
    std::string shown;

private:
    const std::vector<std::string>& _data;
};

class DataList : public VerticalRecyclerView<DataRow> {
public:
    using VerticalRecyclerView::VerticalRecyclerView;
};

class VerticalRecyclerViewTest : public uitoolstest::ListFixture {
protected:
    static constexpr float kRow = 100.0f;

    DataList& MakeList(int rows) {
        // Filled before the list exists, because rows look up their text at the moment they get an
        // index.
        data.clear();
        for (int i = 0; i < rows; ++i) {
            data.push_back("entry " + std::to_string(i));
        }
        engine::SceneObject& object = MakeScrollView();
        engine::Prefab row{"Row", [this](engine::SceneObject& o) {
                               auto& rect = o.AddComponent<engine::ui::RectTransform>();
                               rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
                               rect.SetSizeDelta({0.0f, kRow});
                               o.AddComponent<DataRow>(data);
                           }};
        DataList& list = object.AddComponent<DataList>(row);
        Step(); // Start makes the rows
        // Must follow the step, since there are no rows to lay out before Start has run.
        list.Initialize(rows);
        return list;
    }

    // Every entry whose slot reaches into the viewport has a row at that slot showing it,
    // and no row in view shows anything else.
    void ExpectViewShowsData(const DataList& list) {
        // Keyed by index, so the data can be checked slot by slot whatever order the rows are in.
        std::map<int, const DataRow*> bySlot;
        for (const DataRow* row : list.Elements()) {
            const auto* rect = row->Owner().GetComponent<engine::ui::RectTransform>();
            const float y = ViewY(*rect);
            // y is the row's centre, so half a row is taken off or added to get its edges. A row
            // whose bottom edge is exactly at the viewport's top, y = 550, counts as out of view.
            if (y - kRow / 2 >= kViewportHeight / 2 || y + kRow / 2 <= -kViewportHeight / 2) {
                continue; // wholly out of view
            }
            // Slot i has its centre half a row below its top edge: slot 3 lies at -(300 + 50) =
            // -350.
            EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, -(row->Index() * kRow + kRow / 2)) << row->Index();
            bySlot[row->Index()] = row;
        }
        // The content moves up as the list scrolls down, so its y is the distance scrolled.
        const float top = content->AnchoredPosition().y;
        const int first = static_cast<int>(top / kRow);
        // The small subtraction leaves out an entry that merely touches the bottom edge: at top 0,
        // 999.999 / 100 gives 9, not 10. With no data the minimum is -1 and the loop below does
        // not run.
        const int last = std::min(static_cast<int>((top + kViewportHeight - 1e-3f) / kRow),
                                  static_cast<int>(data.size()) - 1);
        for (int i = first; i <= last; ++i) {
            ASSERT_TRUE(bySlot.contains(i)) << "no row for entry " << i << " with the content at " << top;
            EXPECT_EQ(bySlot[i]->shown, data[static_cast<std::size_t>(i)]);
        }
        // Rows in view beyond the data are allowed, but they must be blank.
        for (const auto& [index, row] : bySlot) {
            if (index < 0 || index >= static_cast<int>(data.size())) {
                EXPECT_EQ(row->shown, "") << index;
            }
        }
    }

    std::vector<std::string> data;
};

TEST_F(VerticalRecyclerViewTest, MakesOneRowMoreThanTheViewportHoldsAndLaysThemOutFromTheTop) {
    DataList& list = MakeList(40);
    // 1000 / 100 = 10 rows fill the viewport, and one more covers the moment when two are partly
    // visible.
    ASSERT_EQ(list.RequiredElements(), 11);
    ASSERT_EQ(list.Elements().size(), 11u);
    EXPECT_FLOAT_EQ(list.ContentHeight(), 4000.0f);
    EXPECT_FLOAT_EQ(content->SizeDelta().y, 4000.0f);
    for (std::size_t i = 0; i < list.Elements().size(); ++i) {
        const DataRow* row = list.Elements()[i];
        EXPECT_EQ(row->Index(), static_cast<int>(i));
        EXPECT_FLOAT_EQ(row->Owner().GetComponent<engine::ui::RectTransform>()->AnchoredPosition().y,
                        -(static_cast<float>(i) * kRow + kRow / 2));
    }
}

TEST_F(VerticalRecyclerViewTest, AJumpToTheEndMovesEveryRowThereInOneStep) {
    DataList& list = MakeList(40);
    scroll->SetVerticalNormalizedPosition(0.0f);
    std::vector<int> indices;
    for (const DataRow* row : list.Elements()) {
        indices.push_back(row->Index());
    }
    // The content has moved by 4000 - 1000 = 3000, so entries 30 to 39 fill the view and 29 is the
    // spare row above. The order also shows that Elements() stays sorted from top to bottom.
    EXPECT_EQ(indices, (std::vector<int>{29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39}));
}

TEST_F(VerticalRecyclerViewTest, ShowsTheRightDataInEveryVisibleRowAtTheEndAndBackAtTheTop) {
    // The first three counts do not fill the viewport. With 1000 entries the travel is 99000, so
    // each step of 0.001 moves 99 units, just short of one row.
    for (const int rows : {0, 1, 2, 1000}) {
        SCOPED_TRACE(rows);
        DataList& list = MakeList(rows);
        ExpectViewShowsData(list);
        // Down in steps like a drag, then straight to the end, then back up.
        for (int step = 0; step < 30; ++step) {
            scroll->SetVerticalNormalizedPosition(1.0f - static_cast<float>(step) / 1000.0f);
            ExpectViewShowsData(list);
        }
        // A jump of far more than the row set's height, where moving rows by one set length at a
        // time would not be enough.
        scroll->SetVerticalNormalizedPosition(0.0f);
        ExpectViewShowsData(list);
        for (int step = 0; step < 30; ++step) {
            scroll->SetVerticalNormalizedPosition(static_cast<float>(step) / 1000.0f);
            ExpectViewShowsData(list);
        }
        scroll->SetVerticalNormalizedPosition(1.0f);
        ExpectViewShowsData(list);
        EXPECT_EQ(list.Elements().size(), 11u) << "the row set never grows";
        // Removes the canvas and list, and with them the rows that refer to `data`, before the
        // next round refills it.
        list.Owner().Parent()->Destroy();
        Step();
    }
}

// A row height of zero cannot be divided into the viewport, so only the extra row is made.
TEST_F(VerticalRecyclerViewTest, ATemplateWithoutHeightMakesOnlyTheExtraRow) {
    engine::SceneObject& object = MakeScrollView();
    engine::Prefab flat{"Flat", [this](engine::SceneObject& o) {
                            o.AddComponent<engine::ui::RectTransform>().SetSizeDelta({0.0f, 0.0f});
                            o.AddComponent<DataRow>(data);
                        }};
    DataList& list = object.AddComponent<DataList>(flat);
    Step();
    list.Initialize(5);
    EXPECT_EQ(list.Elements().size(), 1u);
    // Scrolling with a zero row height has to get through the index arithmetic as well; there is
    // no result to compare.
    scroll->SetVerticalNormalizedPosition(0.0f);
}

} // namespace
