#include "engine/ui/LayoutGroup.hpp"

#include "UiFixture.hpp"
#include "engine/ui/LayoutRebuilder.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::ui::LayoutGroup;
using engine::ui::LayoutRebuilder;
using engine::ui::RectTransform;

class LayoutGroupTest : public testsupport::UiFixture {
protected:
    // A fitted column, 10 apart inside a padding of 5 on top and 7 below, holding one child
    // per height; a child of height 0 stands for a holder whose content is hidden.
    std::vector<RectTransform*> Column(const std::vector<float>& heights) {
        engine::SceneObject& canvas = MakeCanvas("Canvas");
        engine::SceneObject& column = MakeBox(canvas, "Column", {540, 960}, {300, 0});
        auto& group = column.AddComponent<LayoutGroup>(LayoutGroup::Axis::Vertical);
        group.SetPadding({.left = 0, .right = 0, .top = 5, .bottom = 7});
        group.SetSpacing(10);
        column.AddComponent<engine::ui::ContentSizeFitter>();
        std::vector<RectTransform*> children;
        for (const float height : heights) {
            children.push_back(RectTransform::Of(MakeBox(column, "Row", {0, 0}, {100, height})));
        }
        columnRect = RectTransform::Of(column);
        LayoutRebuilder::ForceRebuildLayoutImmediate(*columnRect);
        return children;
    }
    // How far the child's top lies under the column's top, where the group anchors it.
    static float TopOf(const RectTransform& child) {
        return -child.AnchoredPosition().y - (1 - child.Pivot().y) * child.SizeDelta().y;
    }

    RectTransform* columnRect = nullptr;
};

TEST_F(LayoutGroupTest, AChildOfNoHeightTakesNoSpacing) {
    struct Case {
        std::vector<float> heights;
        std::vector<float> tops;
        float fitted;
    };
    const std::vector<Case> cases{
        {{50, 30}, {5, 65}, 5 + 50 + 10 + 30 + 7},
        {{50, 0, 30}, {5, 55, 65}, 5 + 50 + 10 + 30 + 7},
        {{0, 50, 0}, {5, 5, 55}, 5 + 50 + 7},
        {{0, 0}, {5, 5}, 5 + 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.heights));
        const std::vector<RectTransform*> rows = Column(c.heights);
        EXPECT_FLOAT_EQ(columnRect->SizeDelta().y, c.fitted);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_FLOAT_EQ(TopOf(*rows[i]), c.tops[i]) << "row " << i;
        }
    }
}

} // namespace
