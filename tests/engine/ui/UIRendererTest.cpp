/*
 * Builds small canvas trees and compares the renderer's draw commands with positions worked out by
 * hand. Layout uses units with y up from the bottom-left, while commands use screen pixels with y
 * down from the top, so expected rects are both scaled and flipped. The tests cover command order
 * across canvases and within a hierarchy, inherited alpha, clipping, parts that are left out,
 * gradients, rotation, label sizing and particles.
 */
#include "engine/ui/UIRenderer.hpp"

#include "UiFixture.hpp"
#include "engine/fx/ParticleEmitter.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Gradient.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Mask.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::Rect;
using engine::SceneObject;
using Kind = engine::render::DrawCommand::Kind;

// Compares each side with a small tolerance, since scaling and flipping leave rounding errors that
// an exact match would reject.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

class UIRendererTest : public testsupport::UiFixture {
protected:
    // The result refers to the fixture's own list, so it stays valid after the call but is not a
    // snapshot: another call builds into the same list.
    const std::vector<engine::render::DrawCommand>& Draw() {
        engine.System<engine::ui::UIRenderer>().Build(list);
        return list.Commands();
    }
    engine::render::DrawList list;
};

TEST_F(UIRendererTest, SmallTreeDrawsInScreenPixelsWithGroupAlphaAndMaskClip) {
    engine::Screen::Set(540, 960); // half the reference size: 0.5 px per unit
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& panel = MakeBox(canvas, "Panel", {540, 960}, {400, 400});
    panel.AddComponent<engine::ui::CanvasGroup>().SetAlpha(0.5f);
    panel.AddComponent<engine::ui::Mask>();
    SceneObject& chip = panel.CreateChild("Chip");
    auto& chipRect = chip.AddComponent<engine::ui::RectTransform>();
    // Anchor and pivot are both the top-left corner, so with no offset the chip's corner lies on
    // the panel's.
    chipRect.SetAnchors({0, 1}, {0, 1});
    chipRect.SetPivot({0, 1});
    chipRect.SetSizeDelta({100, 50});
    chip.AddComponent<engine::ui::Image>().SetColor({1, 0, 0, 1});
    auto& label = MakeBox(panel, "Text", {200, 200}, {400, 100}).AddComponent<engine::ui::Label>();
    // MakeBox added an image as well; off, it leaves the text as this box's only command.
    label.Owner().GetComponent<engine::ui::Image>()->SetEnabled(false);
    label.SetText("Hi");
    label.SetFontSize(40);
    // Drawn first although made later: a lower sorting order.
    SceneObject& back = MakeCanvas("Back", -1);
    MakeBox(back, "Backdrop", {540, 960}, {1080, 1920});

    const auto& commands = Draw();
    // Backdrop, panel, clip start, chip, text, clip end. The panel's own image comes before the
    // clip it opens.
    ASSERT_EQ(commands.size(), 6u);
    EXPECT_EQ(commands[0].kind, Kind::Image);
    ExpectRect(commands[0].rect, {0, 0, 540, 960});
    EXPECT_EQ(commands[1].kind, Kind::Image);
    // The centre (540, 960) maps to pixel (270, 480), and 400 units become 200 px, so the corner
    // is 100 px up and left of it.
    ExpectRect(commands[1].rect, {170, 380, 200, 200});
    EXPECT_FLOAT_EQ(commands[1].color.a, 0.5f);
    EXPECT_EQ(commands[2].kind, Kind::PushClip);
    ExpectRect(commands[2].rect, {170, 380, 200, 200});
    EXPECT_EQ(commands[3].kind, Kind::Image);
    ExpectRect(commands[3].rect, {170, 380, 50, 25});
    // The group's 0.5 multiplies the chip's own alpha of 1 and leaves its colour channels alone.
    EXPECT_EQ(commands[3].color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(commands[4].kind, Kind::Text);
    // The box is centred in the panel, at pixel y 480, and is 50 px high, so its top is 455.
    ExpectRect(commands[4].rect, {170, 455, 200, 50});
    ASSERT_EQ(commands[4].runs.size(), 1u);
    EXPECT_EQ(commands[4].runs[0].text, "Hi");
    // Font size scales with the canvas: 40 units at 0.5 px each.
    EXPECT_FLOAT_EQ(commands[4].runs[0].size, 20.0f);
    EXPECT_FLOAT_EQ(commands[4].runs[0].color.a, 0.5f);
    EXPECT_EQ(commands[5].kind, Kind::PopClip);
}

// Four boxes are hidden in different ways: an inactive object, a disabled image, a group alpha of
// zero and a disabled canvas. Only the shaded box may leave a command.
TEST_F(UIRendererTest, HiddenAndEmptyPartsDrawNothingAndEffectsApply) {
    SceneObject& canvas = MakeCanvas("Canvas");
    MakeBox(canvas, "Inactive", {100, 100}, {10, 10}).SetActive(false);
    MakeBox(canvas, "Disabled", {100, 100}, {10, 10}).GetComponent<engine::ui::Image>()->SetEnabled(false);
    MakeBox(canvas, "Faded", {100, 100}, {10, 10}).AddComponent<engine::ui::CanvasGroup>().SetAlpha(0);
    SceneObject& off = MakeCanvas("Off");
    MakeBox(off, "InDisabledCanvas", {100, 100}, {10, 10});
    off.GetComponent<engine::ui::Canvas>()->SetEnabled(false);
    SceneObject& shaded = MakeBox(canvas, "Shaded", {100, 100}, {20, 40});
    shaded.AddComponent<engine::ui::Gradient>().SetColors({1, 0, 0, 1}, {0, 0, 1, 1});
    shaded.GetComponent<engine::ui::RectTransform>()->SetLocalEulerAngles({0, 0, 30});

    const auto& commands = Draw();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].gradient, engine::render::GradientDirection::Vertical);
    EXPECT_EQ(commands[0].gradientFrom, (Color{1, 0, 0, 1}));
    EXPECT_NEAR(commands[0].rotationDegrees, 30.0f, 1e-4f);
    // The rect is the unrotated one, as the angle travels separately. The centre is 100 units from
    // the bottom, so the top edge is 120 from it.
    ExpectRect(commands[0].rect, {90, 1920 - 120, 20, 40});
}

TEST_F(UIRendererTest, AutoSizedLabelTakesTheLargestSizeThatFits) {
    SceneObject& canvas = MakeCanvas("Canvas");
    auto& label = canvas.CreateChild("Label").AddComponent<engine::ui::Label>();
    canvas.Child(0).AddComponent<engine::ui::RectTransform>().SetSizeDelta({200, 100});
    label.SetText("12345678"); // eight advances of half the size each
    label.SetAutoSize(true);
    label.SetFontSizeRange(10, 80);
    const auto& commands = Draw();
    ASSERT_EQ(commands.size(), 1u);
    // Width decides: 8 advances of 25 fill the 200 units at size 50. One line is then 60 high,
    // well within 100.
    EXPECT_FLOAT_EQ(commands[0].runs[0].size, 50.0f);
    // The preferred size is worked out at size 32, not at the fitted 50, giving 128 by 38.4.
    EXPECT_EQ(label.PreferredSize(), (engine::Vector2{8 * 16.0f, 32 * 1.2f}));
}

} // namespace

namespace {

// Particles belong to the UI pass: drawn right after the element that emits them and
// before anything later in the hierarchy.
TEST_F(UIRendererTest, ParticleEmittersDrawOverTheirElement) {
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& spark = MakeBox(canvas, "Spark", {540, 960}, {100, 100});
    auto& emitter = spark.AddComponent<engine::fx::ParticleEmitter>();
    MakeBox(canvas, "Cover", {540, 960}, {50, 50});
    emitter.Emit(3);

    const auto& commands = Draw();
    // The spark's image, its three particles, then the cover. No frame has run, so particles are
    // drawable as soon as they are emitted.
    ASSERT_EQ(commands.size(), 5u);
    for (std::size_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(commands[i].kind, Kind::Image);
    }
    // A 50 px box centred on (540, 960) starts 25 px before it on both axes; finding it last
    // proves the particles came earlier.
    ExpectRect(commands[4].rect, {515, 935, 50, 50});
}

} // namespace
