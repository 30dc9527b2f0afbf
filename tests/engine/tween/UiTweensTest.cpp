/*
 * Runs the tween shortcuts on one box inside a canvas and reads the outcome back from the box's
 * own parts after a counted number of frames. The checks rest on 30 frames filling a 0.5 second
 * tween and on linear ease, so 15 frames land halfway. Between them the tests cover which part a
 * shortcut targets, parallel tweens in a sequence, paths, and tweens whose object is destroyed.
 */
#include "engine/tween/UiTweens.hpp"

#include "TweenFixture.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using engine::tween::Ease;
using engine::tween::RotateMode;
using engine::ui::RectTransform;
using tweentest::TweenFixture;

class UiTweensTest : public TweenFixture {
protected:
    UiTweensTest() {
        root.AddComponent<RectTransform>().SetSizeDelta({1000, 1000});
        rect.SetAnchors({0, 0}, {0, 0});
        Tweens::SetDefaultEase(Ease::Linear);
    }

    // Declaration order matters: box is made from root and the components from box, before the
    // constructor body uses them.
    engine::SceneObject& root = scene().CreateObject("canvas");
    engine::SceneObject& box = root.CreateChild("box");
    RectTransform& rect = box.AddComponent<RectTransform>();
    engine::ui::Image& image = box.AddComponent<engine::ui::Image>();
    engine::ui::CanvasGroup& group = box.AddComponent<engine::ui::CanvasGroup>();
};

TEST_F(UiTweensTest, ShortcutsDriveTheirPartAndTargetIt) {
    using namespace engine::tween;
    DOAnchorPos(rect, {100, 200}, 0.5f);
    DOSizeDelta(rect, {50, 50}, 0.5f);
    DOScale(rect, 2.0f, 0.5f);
    DOFade(image, 0.0f, 0.5f);
    DOFade(group, 0.5f, 0.5f);
    EXPECT_TRUE(Tweens::IsTweening(&rect));
    EXPECT_TRUE(Tweens::IsTweening(&group));
    StepFrames(15);
    EXPECT_NEAR(rect.AnchoredPosition().x, 50.0f, 1e-3f);
    EXPECT_NEAR(image.GetColor().a, 0.5f, 1e-4f);
    StepFrames(15);
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{100, 200}));
    EXPECT_EQ(rect.SizeDelta(), (Vector2{50, 50}));
    EXPECT_EQ(rect.LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.0f);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);

    DOColor(image, Color{1, 0, 0, 1}, 0.5f);
    DOLocalMove(rect, {10, 10, 0}, 0.5f);
    // Only the move counts, since the colour tween targets the image and the earlier tweens are
    // done. No frame has passed yet, so the position stays at {100, 200} while the image still
    // turns red.
    EXPECT_EQ(DOKill(rect), 1);
    StepFrames(30);
    EXPECT_EQ(image.GetColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{100, 200}));
}

TEST_F(UiTweensTest, ASwapMovesAndTurnsAFullCircleTogether) {
    using namespace engine::tween;
    rect.SetLocalEulerAngles({0, 0, 30});
    Tweens::NewSequence()
        .Insert(0, DOLocalMove(rect, {300, 300, 0}, 0.5f))
        .Insert(0, DOLocalRotate(rect, {0, 0, 360}, 0.5f, RotateMode::FastBeyond360).SetRelative());
    // The relative turn adds to the starting 30: 30 + 180 = 210 halfway, then 390, read back
    // without wrapping to 30.
    StepFrames(15);
    EXPECT_NEAR(rect.LocalEulerAngles().z, 210.0f, 1e-3f);
    StepFrames(15);
    EXPECT_NEAR(rect.LocalEulerAngles().z, 390.0f, 1e-3f);
    EXPECT_NEAR(rect.LocalPosition().x, 300.0f, 1e-3f);
}

TEST_F(UiTweensTest, PathsFollowCanvasOrParentSpaceAndDieWithTheirObject) {
    using namespace engine::tween;
    const Vector2 start = rect.Position();
    // Both legs are 100 long, so half the time ends at the first waypoint.
    DOPath(rect, {{start.x + 100, start.y, 0}, {start.x + 100, start.y + 100, 0}}, 0.5f);
    StepFrames(15);
    EXPECT_NEAR(rect.Position().x, start.x + 100, 1e-3f);
    EXPECT_NEAR(rect.Position().y, start.y, 1e-3f);
    StepFrames(15);
    EXPECT_NEAR(rect.Position().y, start.y + 100, 1e-3f);

    int updates = 0;
    DOLocalPath(rect, {{0, 0, 0}}, 1.0f).OnUpdate([&] { ++updates; });
    DOPunchScale(rect, {1, 1, 0}, 1.0f).OnComplete([&] { ++updates; });
    Step();
    box.Destroy();
    Step();
    EXPECT_EQ(updates, 2);
    // Sixty frames outlast both one-second tweens, so a late update or completion would raise the
    // shared count.
    StepFrames(60);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

} // namespace
