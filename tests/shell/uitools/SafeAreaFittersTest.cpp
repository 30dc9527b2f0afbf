/*
 * Checks how several components fit a panel to the screen's safe rectangle, by anchors, size or
 * edge offsets. Each test builds a panel under its own canvas, adds a fitter that reads the shared
 * SafeAreaSystem, and compares the resulting rect. Some fitters act as soon as they are added,
 * others once a frame has been stepped, so the place of Step() matters. The safe rectangle starts
 * at 80 and ends at 80 + 2200 = 2280, which leaves strips of 80 below and 120 above.
 */
#include "engine/SceneObject.hpp"
#include "engine/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "shell/SafeAreaSystem.hpp"
#include "shell/uitools/NotchHandler.hpp"
#include "shell/uitools/SafeAreaHandler.hpp"
#include "shell/uitools/SafeAreaHandler_Expand.hpp"
#include "shell/uitools/SafeaAreaBehaviour_Simple.hpp"
#include "shell/uitools/SimpleSafeArea.hpp"
#include "shell/uitools/StretchToFillUnsafeArea.hpp"
#include "support/EngineFixture.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Vector2;

// A 1080 × 2400 phone whose notch and home bar leave (0, 80, 1080, 2200) safe.
class SafeAreaFittersTest : public testsupport::EngineFixture {
protected:
    SafeAreaFittersTest() { engine::Screen::Set(1080, 2400, 160.0f, {0, 80, 1080, 2200}); }
    // The screen is static state shared between tests, so the notch has to be taken away again for
    // whichever test runs next.
    ~SafeAreaFittersTest() override { engine::Screen::Set(1080, 1920); }

    // Each call makes a new canvas and points canvasRect at it, so a test that passes *canvasRect
    // must do so before asking for another panel. The uneven anchors and the size of 10 by 20 make
    // an untouched value easy to tell from a fitted one.
    engine::ui::RectTransform& Panel() {
        engine::SceneObject& canvas = scene().CreateObject("Canvas");
        canvasRect = &canvas.AddComponent<engine::ui::RectTransform>();
        canvas.AddComponent<engine::ui::Canvas>();
        engine::SceneObject& panel = canvas.CreateChild("Panel");
        auto& rect = panel.AddComponent<engine::ui::RectTransform>();
        rect.SetAnchors({0.1f, 0.2f}, {0.9f, 0.8f});
        rect.SetSizeDelta({10, 20});
        return rect;
    }
    static void ExpectNear(Vector2 actual, Vector2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    }

    SafeAreaSystem safeArea;
    engine::ui::RectTransform* canvasRect = nullptr;
};

TEST_F(SafeAreaFittersTest, TheAnchorFittersCoverTheSafeArea) {
    engine::ui::RectTransform& onStart = Panel();
    onStart.Owner().AddComponent<SafeaAreaBehaviour_Simple>(safeArea);
    engine::ui::RectTransform& onEnable = Panel();
    onEnable.Owner().AddComponent<NotchHandler>(safeArea);
    // Fitted already on being added. The anchors are fractions of the screen height: 80 / 2400 at
    // the bottom and 2280 / 2400 = 0.95 at the top.
    ExpectNear(onEnable.AnchorMin(), {0, 80.0f / 2400});
    ExpectNear(onEnable.AnchorMax(), {1, 0.95f});
    ExpectNear(onStart.AnchorMin(), {0.1f, 0.2f}); // not before it starts
    Step();
    ExpectNear(onStart.AnchorMin(), {0, 80.0f / 2400});
    ExpectNear(onStart.AnchorMax(), {1, 0.95f});
}

TEST_F(SafeAreaFittersTest, TheHandlerFitsOnlyTheHeightInPortraitAndRestoresItselfInLandscape) {
    engine::ui::RectTransform& panel = Panel();
    auto& handler = panel.Owner().AddComponent<SafeAreaHandler>(safeArea);
    ExpectNear(panel.AnchorMin(), {0.1f, 80.0f / 2400});
    ExpectNear(panel.AnchorMax(), {0.9f, 0.95f});
    engine::Screen::Set(2400, 1080);
    // Changing the screen is not expected to refit by itself; switching the handler off and on
    // makes it look at the new orientation.
    handler.SetEnabled(false);
    handler.SetEnabled(true);
    ExpectNear(panel.AnchorMin(), {0.1f, 0.2f});
    ExpectNear(panel.AnchorMax(), {0.9f, 0.8f});
    ExpectNear(panel.SizeDelta(), {10, 20});
}

TEST_F(SafeAreaFittersTest, TheExpanderGrowsByTheBottomStripElseByAllTheUnsafeHeight) {
    engine::ui::RectTransform& bottom = Panel();
    bottom.Owner().AddComponent<SafeAreaHandler_Expand>(safeArea, 5.0f);
    // The old height of 20 grows by the bottom strip of 80 and the extra 5 given to the component,
    // making 105.
    ExpectNear(bottom.SizeDelta(), {10, 20 + 80 + 5});
    // With no strip at the bottom the fallback applies: 2400 - 2300 = 100 units of unsafe height,
    // all of it at the top here.
    engine::Screen::Set(1080, 2400, 160.0f, {0, 0, 1080, 2300});
    engine::ui::RectTransform& top = Panel();
    top.Owner().AddComponent<SafeAreaHandler_Expand>(safeArea, 0.0f);
    ExpectNear(top.SizeDelta(), {10, 20 + 100});
}

TEST_F(SafeAreaFittersTest, SimpleSafeAreaMovesItsEdgesInOrOutByTheStrips) {
    engine::ui::RectTransform& in = Panel();
    in.SetAnchors({0, 0}, {1, 1});
    in.Owner().AddComponent<SimpleSafeArea>(safeArea);
    engine::ui::RectTransform& out = Panel();
    out.SetAnchors({0, 0}, {1, 1});
    // The last flag is what differs from the inward case, and the top edge then moves by +120
    // instead of -120.
    out.Owner().AddComponent<SimpleSafeArea>(safeArea, true, true, false);
    Step();
    EXPECT_FLOAT_EQ(in.OffsetMax().y, -120.0f);
    EXPECT_FLOAT_EQ(in.OffsetMin().y, 80.0f);
    EXPECT_FLOAT_EQ(out.OffsetMax().y, 120.0f);
}

TEST_F(SafeAreaFittersTest, StretchingReachesOverTheStripAndIgnoresOneUnderEpsilon) {
    engine::ui::RectTransform& header = Panel();
    header.Owner().AddComponent<StretchToFillUnsafeArea>(
        safeArea, StretchToFillUnsafeArea::ScreenPosition::Top, *canvasRect);
    engine::ui::RectTransform& footer = Panel();
    footer.Owner().AddComponent<StretchToFillUnsafeArea>(
        safeArea, StretchToFillUnsafeArea::ScreenPosition::Bottom, *canvasRect);
    Step();
    // The canvas is 1080 units wide, so 1 unit is 1 pixel here.
    EXPECT_FLOAT_EQ(header.SizeDelta().y, 20 + 120);
    // With the pivot on the bottom edge the added height goes upwards over the notch; the footer's
    // pivot is on its top edge for the same reason, mirrored.
    ExpectNear(header.Pivot(), {0.5f, 0});
    EXPECT_FLOAT_EQ(footer.SizeDelta().y, 20 + 80);
    ExpectNear(footer.Pivot(), {0.5f, 1});

    // The safe area now ends at 80 + 2319.995 = 2399.995, a top strip of about 0.005, too thin to
    // change either size or pivot.
    engine::Screen::Set(1080, 2400, 160.0f, {0, 80, 1080, 2319.995f});
    engine::ui::RectTransform& thin = Panel();
    thin.Owner().AddComponent<StretchToFillUnsafeArea>(safeArea, StretchToFillUnsafeArea::ScreenPosition::Top,
                                                       *canvasRect);
    Step();
    EXPECT_FLOAT_EQ(thin.SizeDelta().y, 20);
    ExpectNear(thin.Pivot(), {0.5f, 0.5f});
}

} // namespace
