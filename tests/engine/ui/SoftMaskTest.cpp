/*
 * Checks that a soft mask opens holes in a full-screen fader for both drawing and touch. The
 * target sits on a lower canvas and the fader on a higher one; tests add holes under a separate
 * parent, build a draw list and raycast at chosen points. Rectangular cut-outs are judged by which
 * points the fader's pieces cover, so the way it is split may change, while a round one is
 * recognised by its ring sprite.
 */
#include "engine/ui/SoftMask.hpp"

#include "UiFixture.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UIRenderer.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

using engine::Vector2;
namespace render = engine::render;

// A full-screen fader with a soft mask over a button-sized box below it; holes go under
// a cut-out parent beside the fader.
class SoftMaskTest : public testsupport::UiFixture {
protected:
    SoftMaskTest() {
        engine::SceneObject& under = MakeCanvas("Under", 0);
        target = &MakeBox(under, "Target", {540, 960}, {200, 200});
        engine::SceneObject& over = MakeCanvas("Over", 1);
        engine::SceneObject& fader = MakeBox(over, "Fader", {540, 960}, {1080, 1920});
        mask = &fader.AddComponent<engine::ui::SoftMask>();
        engine::SceneObject& holes = MakeBox(over, "Holes", {540, 960}, {1080, 1920});
        // MakeBox gives the parent an image too; left on, this full-screen box would draw over the
        // fader and take its touches.
        holes.GetComponent<engine::ui::Image>()->SetEnabled(false);
        mask->SetCutoutParent(&RectOf(holes));
        holesParent = &holes;
    }

    engine::ui::Image& AddHole(Vector2 centre, Vector2 size, bool round) {
        auto& image = *MakeBox(*holesParent, "Hole", centre, size).GetComponent<engine::ui::Image>();
        if (round) {
            auto sprite = std::make_shared<render::Sprite>();
            sprite->kind = render::Sprite::Kind::Circle;
            image.SetSprite(sprite);
        }
        // With its image off a hole adds no draw command and takes no hit, yet its rect and sprite
        // still shape the cut.
        image.SetEnabled(false);
        return image;
    }

    // The fader's commands: everything drawn after the target.
    std::vector<render::DrawCommand> FaderPieces() {
        render::DrawList list;
        engine.System<engine::ui::UIRenderer>().Build(list);
        const auto& all = list.Commands();
        // The lower canvas holds one plain image, so exactly one command comes before the fader's.
        return {all.begin() + 1, all.end()};
    }

    // The front hit is the topmost; null means the point hit nothing.
    engine::SceneObject* Hit(Vector2 screenPoint) {
        auto hits = engine.System<engine::ui::EventSystem>().Raycast(screenPoint);
        return hits.empty() ? nullptr : hits.front().gameObject;
    }

    engine::SceneObject* target = nullptr;
    engine::SceneObject* holesParent = nullptr;
    engine::ui::SoftMask* mask = nullptr;
};

// A ring piece never counts as cover, because its rect also contains the round opening. Fully
// transparent pieces are skipped as well.
bool Covers(const std::vector<render::DrawCommand>& pieces, Vector2 point) {
    for (const auto& piece : pieces) {
        if (piece.rect.Contains(point) && piece.color.a > 0 &&
            (piece.sprite == nullptr || piece.sprite->kind != render::Sprite::Kind::CircleHole)) {
            return true;
        }
    }
    return false;
}

TEST_F(SoftMaskTest, ARectHoleIsLeftUndrawnAndLetsThePointerThrough) {
    AddHole({540, 960}, {300, 100}, false);
    const auto pieces = FaderPieces();
    // Screen pixels, y down: the hole spans x 390..690, y 910..1010.
    EXPECT_FALSE(Covers(pieces, {540, 960}));
    // Near the hole's top-left corner: 10 px in from the left edge, 5 px down from the top.
    EXPECT_FALSE(Covers(pieces, {400, 915}));
    for (const Vector2 outside : {Vector2{380, 960}, Vector2{700, 960}, Vector2{540, 900}, Vector2{540, 1020},
                                  Vector2{10, 10}, Vector2{1070, 1910}}) {
        EXPECT_TRUE(Covers(pieces, outside)) << outside.x << "," << outside.y;
    }
    EXPECT_EQ(Hit({540, 960}), target);
    // The target reaches down to y 1060 but the hole ends at 1010.
    EXPECT_EQ(Hit({540, 1040})->Name(), "Fader") << "inside the target, outside the hole";
}

TEST_F(SoftMaskTest, ARoundHoleLetsThePointerThroughOnlyInsideTheCircle) {
    AddHole({540, 960}, {200, 200}, true);
    EXPECT_EQ(Hit({540, 960}), target);
    // The radius is 100, so 95 along the axis is inside. The next point, 90 off on both axes, is
    // about 127 from the centre.
    EXPECT_EQ(Hit({540 + 95, 960}), target);
    EXPECT_EQ(Hit({540 + 90, 960 + 90})->Name(), "Fader") << "a corner of the circle's square";
    const auto pieces = FaderPieces();
    const auto ring = std::find_if(pieces.begin(), pieces.end(), [](const render::DrawCommand& c) {
        return c.sprite != nullptr && c.sprite->kind == render::Sprite::Kind::CircleHole;
    });
    ASSERT_NE(ring, pieces.end()) << "the circle's square is drawn with a round cut-out";
    // In screen pixels the square's top is 1920 - 960 - 100 = 860.
    EXPECT_EQ(ring->rect, (engine::Rect{440, 860, 200, 200}));
}

TEST_F(SoftMaskTest, WithoutHolesOrWhileOffTheFaderIsOneRectAndTakesEveryTouch) {
    EXPECT_EQ(FaderPieces().size(), 1u);
    AddHole({540, 960}, {300, 100}, false);
    // The hole stays in place, so only the switched-off mask can make the fader whole again.
    mask->SetEnabled(false);
    EXPECT_EQ(FaderPieces().size(), 1u);
    EXPECT_EQ(Hit({540, 960})->Name(), "Fader");
}

} // namespace
