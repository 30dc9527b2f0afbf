/*
 * Checks the geometry of rect transforms by setting their properties and comparing corners,
 * positions and angles in canvas space, where y points up and the canvas measures 1080 by 1920. It
 * goes from a single rect under the canvas to nested scale and rotation, then to different setters
 * that edit the same rect. The last tests place a line between two points and fit the root canvas
 * to several screen sizes. Expected numbers can be worked out by hand from the inputs.
 */
#include "UiFixture.hpp"
#include "engine/ui/UILine.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Vector2;
using engine::ui::Canvas;
using engine::ui::RectTransform;

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// The first group of vectors is what gets set, the second what must come out. On a stretched axis
// sizeDelta is added to the span between the anchors: 1080 - 40 = 1040 wide, centred, runs from 20
// to 1060.
struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector2 bottomLeft, topRight;
};

class RectTransformTest : public testsupport::UiFixture {};

TEST_F(RectTransformTest, AnchorsAndPivotsPlaceCornersInCanvasSpace) {
    const RectCase cases[] = {
        {"point anchor in the centre",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 200},
         {490, 860},
         {590, 1060}},
        {"bottom-left anchor and pivot", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {110, 70}},
        {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -100}, {20, 50}, {1060, 1870}},
        {"top strip below the edge", {0, 1}, {1, 1}, {.5f, 1}, {0, -10}, {0, 100}, {0, 1810}, {1080, 1910}},
        {"top-right pivot in the corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {0, 0},
         {200, 100},
         {880, 1820},
         {1080, 1920}},
        {"stretched across, shifted pivot",
         {0, .5f},
         {1, .5f},
         {0, 0},
         {30, 0},
         {-60, 80},
         {30, 960},
         {1050, 1040}},
    };
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& rect = canvas.CreateChild(c.name).AddComponent<RectTransform>();
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.anchoredPosition);
        rect.SetSizeDelta(c.sizeDelta);
        const auto corners = rect.GetWorldCorners();
        ExpectNear(corners[0], c.bottomLeft);
        ExpectNear(corners[2], c.topRight);
        // Corners run bottom-left, top-left, top-right, so index 1 mixes the left x with the top
        // y.
        ExpectNear(corners[1], {c.bottomLeft.x, c.topRight.y});
    }
}

TEST_F(RectTransformTest, NestedScalesAndRotationsReachChildren) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    engine::SceneObject& parent = canvas.CreateChild("Parent");
    auto& parentRect = parent.AddComponent<RectTransform>();
    parentRect.SetSizeDelta({400, 400});
    parentRect.SetLocalScale({2, 2, 1});
    auto& child = parent.CreateChild("Child").AddComponent<RectTransform>();
    child.SetAnchors({1, 1}, {1, 1});
    child.SetSizeDelta({100, 100});
    auto& grandchild = child.Owner().CreateChild("Grandchild").AddComponent<RectTransform>();
    grandchild.SetSizeDelta({10, 10});
    grandchild.SetLocalScale({0.5f, 0.5f, 1});

    // The child's centre is the parent's top-right corner, 200 units out at scale 2.
    ExpectNear(child.GetWorldCorners()[0], {840, 1260});
    // The child's 100 units also double: 940 ± 100 across and 1360 ± 100 up.
    ExpectNear(child.GetWorldCorners()[2], {1040, 1460});
    // Scales multiply down the tree: 10 × 0.5 × 2 = 10, so the grandchild reaches 5 to each side
    // of (940, 1360).
    ExpectNear(grandchild.GetWorldCorners()[0], {935, 1355});

    parentRect.SetLocalEulerAngles({0, 0, 90});
    // A quarter turn sends the parent's +x to +y and its +y to -x.
    ExpectNear(child.Position(), {540 - 400, 960 + 400});
    const auto turned = child.GetWorldCorners();
    // The bottom-left corner, (-100, -100) from the child's centre, turns to (100, -100). Corners
    // keep their index when rotated, so index 0 is now at the lower right.
    ExpectNear(turned[0], {140 + 100, 1360 - 100});
    ExpectNear(turned[2], {140 - 100, 1360 + 100});
    // Going back undoes both turn and scale, giving half the child's own size of 100.
    ExpectNear(child.InverseTransformPoint(turned[2]), {50, 50});
}

TEST_F(RectTransformTest, OffsetsAndLocalPositionEditTheSameRect) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    auto& rect = canvas.CreateChild("Box").AddComponent<RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    // An off-centre pivot shows that the offsets measure edges from the anchors, whatever the
    // pivot: 1080 - 30 = 1050 and 1920 - 40 = 1880.
    rect.SetPivot({0.25f, 0.75f});
    rect.SetOffsetMin({10, 20});
    rect.SetOffsetMax({-30, -40});
    ExpectNear(rect.OffsetMin(), {10, 20});
    ExpectNear(rect.OffsetMax(), {-30, -40});
    ExpectNear(rect.GetWorldCorners()[0], {10, 20});
    ExpectNear(rect.GetWorldCorners()[2], {1050, 1880});

    // Local position is the pivot relative to the parent's (centred) pivot.
    rect.SetLocalPosition({0, 0, 0});
    const auto rectNow = rect.GetRect();
    ExpectNear(rect.Position(), {540, 960});
    // Moving must not resize: 1050 - 10 = 1040, as before the move.
    EXPECT_FLOAT_EQ(rectNow.width, 1040);
    ExpectNear(rect.LocalPosition().XY(), {0, 0});
}

TEST_F(RectTransformTest, LineSpansItsTwoPoints) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    engine::SceneObject& line = MakeBox(canvas, "Line", {0, 0}, {1, 1});
    // The points count from the canvas centre, so their midpoint (0, 100) lands at (540, 1060).
    // The length is the diagonal of 200 by 200, and the angle 45 degrees.
    line.AddComponent<engine::ui::UILine>().SetPoints({-100, 0}, {100, 200}, 10);
    auto& rect = RectOf(line);
    ExpectNear(rect.Position(), {540, 1060});
    EXPECT_NEAR(rect.GetRect().width, 282.8427f, 1e-3f);
    EXPECT_NEAR(rect.LocalEulerAngles().z, 45.0f, 1e-4f);
    // The right end of the turned rect must meet the second point: 540 + 100 and 960 + 200.
    ExpectNear(rect.TransformPoint({rect.GetRect().XMax(), 0}), {640, 1160});
}

struct ScalerCase {
    const char* name;
    int width, height;
    Canvas::ScreenMatchMode mode;
    float match;
    float scale;
    Vector2 canvasSize;
};

TEST_F(RectTransformTest, RootCanvasScalesTheReferenceResolutionToTheScreen) {
    // The reference is 1080 by 1920. Match 0 divides the widths and match 1 the heights: 2400 /
    // 1920 = 1.25, which leaves 1080 / 1.25 = 864 units across. Expand takes the smaller ratio,
    // 1080 / 1920 = 0.5625, so neither side falls below the reference.
    const ScalerCase cases[] = {
        {"half-size phone", 540, 960, Canvas::ScreenMatchMode::MatchWidthOrHeight, 0, 0.5f, {1080, 1920}},
        {"tall phone keeps the width",
         1080,
         2400,
         Canvas::ScreenMatchMode::MatchWidthOrHeight,
         0,
         1,
         {1080, 2400}},
        {"matching height", 1080, 2400, Canvas::ScreenMatchMode::MatchWidthOrHeight, 1, 1.25f, {864, 1920}},
        {"landscape window, expand",
         1920,
         1080,
         Canvas::ScreenMatchMode::Expand,
         0,
         0.5625f,
         {3413.333f, 1920}},
    };
    engine::SceneObject& object = MakeCanvas("Canvas");
    auto& canvas = *object.GetComponent<Canvas>();
    for (const ScalerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One canvas serves the whole table, so each row sets screen, mode and match anew and
        // inherits nothing from the row before.
        engine::Screen::Set(c.width, c.height);
        canvas.SetScreenMatchMode(c.mode);
        canvas.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f);
        const engine::Rect size = RectOf(object).GetRect();
        EXPECT_NEAR(size.width, c.canvasSize.x, 1e-2f);
        EXPECT_NEAR(size.height, c.canvasSize.y, 1e-2f);
    }
}

} // namespace
