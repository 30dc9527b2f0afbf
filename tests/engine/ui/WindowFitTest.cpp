#include "engine/WindowFit.hpp"

#include "UiFixture.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"

#include <gtest/gtest.h>
#include <optional>

namespace {

using engine::PixelRect;
using engine::Vector2;
using engine::WindowFit;
using engine::input::PointerEvent;

// The game's canvases: 720 units across, matching the width.
constexpr Vector2 kGameReference{720, 1280};

struct FitCase {
    int width;
    int height;
    PixelRect playArea;
    float scale; // screen pixels per unit of the game's canvases
};

// Wide windows get a centred 9:16 area as tall as the window (its width rounded down);
// others are all play area, taller ones giving the canvas more height.
const FitCase kFits[] = {
    {540, 960, {0, 0, 540, 960}, 0.75f},
    {1000, 600, {331, 0, 337, 600}, 337.0f / 720.0f},
    {1920, 1080, {656, 0, 607, 1080}, 607.0f / 720.0f},
    {720, 1600, {0, 0, 720, 1600}, 1.0f},
    {300, 300, {66, 0, 168, 300}, 168.0f / 720.0f},
};

class WindowFitTest : public testsupport::UiFixture {
protected:
    WindowFitTest() {
        engine::SceneObject& canvas = MakeCanvas("Game");
        canvas.GetComponent<engine::ui::Canvas>()->SetReferenceResolution(kGameReference);
        // Stretched over the whole canvas, as the game's backdrops are.
        engine::SceneObject& backdrop = canvas.CreateChild("Backdrop");
        auto& rect = backdrop.AddComponent<engine::ui::RectTransform>();
        rect.SetAnchors({0, 0}, {1, 1});
        backdrop.AddComponent<engine::ui::Image>();
        // Reaches far beyond both sides of the canvas.
        MakeBox(canvas, "Wide", {360, 640}, {4000, 100})
            .AddComponent<engine::ui::Button>()
            .OnClick()
            .Add([this] { ++clicks; });
        Step();
    }

    // Where the pointer lands in canvas units, or nothing when it hits nothing.
    std::optional<Vector2> CanvasPointAt(const WindowFit& fit, Vector2 windowPixel) {
        const auto hits = events.Raycast(fit.ToScreen(windowPixel));
        if (hits.empty()) {
            return std::nullopt;
        }
        return hits.front().worldPosition;
    }

    engine::ui::EventSystem& events = engine.System<engine::ui::EventSystem>();
    int clicks = 0;
};

TEST_F(WindowFitTest, PlayAreaScaleAndCornersOverATableOfWindows) {
    for (const FitCase& c : kFits) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const WindowFit fit = WindowFit::For(c.width, c.height);
        EXPECT_EQ(fit.playArea, c.playArea);
        fit.Publish(96.0f);
        EXPECT_EQ(engine::Screen::Width(), c.playArea.width);
        EXPECT_EQ(engine::Screen::Height(), c.playArea.height);
        const auto* canvas = scene().Find("Game")->GetComponent<engine::ui::Canvas>();
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.scale);

        // The canvas is never shorter than its reference: the layout always fits.
        const float unitsHigh = static_cast<float>(c.playArea.height) / c.scale;
        EXPECT_GE(unitsHigh, kGameReference.y);
        const auto left = static_cast<float>(c.playArea.x);
        const auto right = static_cast<float>(c.playArea.x + c.playArea.width);
        const auto bottom = static_cast<float>(c.playArea.height);
        const struct {
            Vector2 window;
            Vector2 canvas;
        } corners[] = {
            {{left, 0}, {0, unitsHigh}},
            {{right, 0}, {kGameReference.x, unitsHigh}},
            {{left, bottom}, {0, 0}},
            {{right, bottom}, {kGameReference.x, 0}},
        };
        for (const auto& corner : corners) {
            const auto mapped = CanvasPointAt(fit, corner.window);
            ASSERT_TRUE(mapped) << corner.window.x << ", " << corner.window.y;
            EXPECT_NEAR(mapped->x, corner.canvas.x, 1e-3f);
            EXPECT_NEAR(mapped->y, corner.canvas.y, 1e-2f);
            EXPECT_EQ(fit.ToWindow(fit.ToScreen(corner.window)), corner.window);
        }
        // Beside the play area nothing takes the pointer, not even a graphic that
        // reaches out there.
        if (c.playArea.x > 0) {
            EXPECT_FALSE(CanvasPointAt(fit, {left - 1, bottom / 2}));
            EXPECT_FALSE(CanvasPointAt(fit, {right + 1, bottom / 2}));
        }
        EXPECT_TRUE(CanvasPointAt(fit, {left + 1, bottom / 2}));
    }
}

TEST_F(WindowFitTest, APressBesideThePlayAreaClicksNothing) {
    const WindowFit fit = WindowFit::For(1000, 600);
    fit.Publish(96.0f);
    // The wide button's row, in the pillarbox and then inside the play area.
    for (const float x : {100.0f, 500.0f}) {
        const Vector2 at = fit.ToScreen({x, 300});
        engine.Pointer().Push({PointerEvent::Kind::Down, at});
        Step();
        engine.Pointer().Push({PointerEvent::Kind::Up, at});
        Step();
    }
    EXPECT_EQ(clicks, 1);
}

TEST(WindowOpeningSize, LargestReferenceShapeWithinNinetyPercentOfTheUsableArea) {
    const struct {
        int usableWidth;
        int usableHeight;
        PixelRect window;
    } cases[] = {
        {1366, 768, {489, 38, 388, 691}},  // a laptop: bound by the height
        {1920, 1040, {697, 52, 526, 936}}, // a monitor less its task bar
        {600, 1200, {30, 120, 540, 960}},  // a portrait display: bound by the width
        {1, 1, {0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowFit::OpeningSize(c.usableWidth, c.usableHeight), c.window)
            << c.usableWidth << " x " << c.usableHeight;
    }
}

} // namespace
