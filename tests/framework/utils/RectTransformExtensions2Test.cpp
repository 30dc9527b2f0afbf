/*
 * Checks that resizing a UI rectangle gives the requested size while its pivot and anchors stay in
 * charge of the layout. One test follows how far each edge moves for several pivots, the other
 * resizes an element stretched over its parent. Both work on a component in the fixture's scene.
 */
#include "framework/utils/RectTransformExtensions2.hpp"

#include "engine/ui/RectTransform.hpp"
#include "framework/utils/RectTransformExtensions.hpp"
#include "support/EngineFixture.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Vector2;
using engine::ui::RectTransform;

class RectTransformExtensions2Test : public testsupport::EngineFixture {
protected:
    RectTransform& element = scene().CreateObject("Panel").AddComponent<RectTransform>();
};

// The size change is split by the pivot: the lower edge moves by -change * pivot, the upper by
// change * (1 - pivot). In the last row the change is (-20, -40) with pivot (0.25, 0.75), so the
// offsets move by (5, 30) and (-15, -10).
TEST_F(RectTransformExtensions2Test, SetSizeMovesEachEdgeByItsShareOfThePivot) {
    const struct {
        Vector2 size;
        Vector2 pivot;
        Vector2 offsetMin;
        Vector2 offsetMax;
    } rows[] = {
        {{120, 100}, {0.5f, 0.5f}, {-10, 0}, {10, 0}},
        {{120, 140}, {0, 0}, {0, 0}, {20, 40}},
        {{120, 140}, {1, 1}, {-20, -40}, {0, 0}},
        {{80, 60}, {0.25f, 0.75f}, {5, 30}, {-15, -10}},
    };
    for (const auto& row : rows) {
        // The same element serves all rows, so pivot, size and position are set again before the
        // starting offsets are read.
        element.SetPivot(row.pivot);
        element.SetSizeDelta({100, 100});
        element.SetAnchoredPosition({0, 0});
        const Vector2 min = element.OffsetMin();
        const Vector2 max = element.OffsetMax();

        RectTransformExtensions2::SetSize(element, row.size);
        EXPECT_EQ(RectTransformExtensions2::GetSize(element), row.size);
        EXPECT_EQ(element.OffsetMin() - min, row.offsetMin) << row.pivot.x << "," << row.pivot.y;
        EXPECT_EQ(element.OffsetMax() - max, row.offsetMax) << row.pivot.x << "," << row.pivot.y;
    }
}

TEST_F(RectTransformExtensions2Test, SetSizeOfAStretchedElementKeepsItsAnchors) {
    RectTransform& parent = scene().CreateObject("Frame").AddComponent<RectTransform>();
    parent.SetSizeDelta({300, 200});
    element.Owner().SetParent(&parent.Owner());
    element.SetAnchors({0, 0}, {1, 1});
    element.SetSizeDelta({0, 0});
    // With a zero size delta between full anchors, the width of 300 comes wholly from the parent.
    ASSERT_EQ(RectTransformExtensions2::GetWidth(element), 300);

    RectTransformExtensions2::SetSize(element, {240, 220});
    EXPECT_EQ(RectTransformExtensions2::GetWidth(element), 240);
    EXPECT_EQ(RectTransformExtensions2::GetHeight(element), 220);
    EXPECT_EQ(element.AnchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(element.AnchorMax(), (Vector2{1, 1}));
}

} // namespace
