/*
 * Runs overlay faders and an ad animation through their on and off calls and reads image alpha,
 * touch blocking and running routines as time is stepped. An image that is a raycast target
 * swallows touches, and the faders differ in when they switch that on and off, so it is checked
 * apart from alpha. The faders are called directly, while the ad animation follows a bool variable
 * whose changes arrive through the dispatcher object made in the constructor.
 */
#include "engine/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/Dispatcher.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/uitools/UIBehaviour_AdAnimation.hpp"
#include "shell/uitools/UIBehaviour_AnimationCurveFader.hpp"
#include "shell/uitools/UIBehaviour_Fader.hpp"
#include "shell/uitools/UI_CustomFader.hpp"
#include "support/EngineFixture.hpp"

#include <gtest/gtest.h>

namespace {

class FadersTest : public testsupport::EngineFixture {
protected:
    // Variables tell their listeners through the dispatcher.
    FadersTest() { scene().CreateObject("Dispatcher").AddComponent<Dispatcher>(); }

    // Black with the given alpha, so the faders have only alpha to change. Tests pass a starting
    // alpha when the first change would otherwise not show.
    engine::ui::Image& MakeImage(engine::SceneObject& parent, float alpha = 0.0f) {
        engine::SceneObject& object = parent.CreateChild("Image");
        object.AddComponent<engine::ui::RectTransform>();
        auto& image = object.AddComponent<engine::ui::Image>();
        image.SetColor({0, 0, 0, alpha});
        return image;
    }
    engine::SceneObject& Holder() {
        engine::SceneObject& object = scene().CreateObject("Holder");
        object.AddComponent<engine::ui::RectTransform>();
        return object;
    }
    void StepFor(double seconds) { StepFrames(static_cast<int>(seconds / kFrame + 0.5)); }

    // A member, so that it outlives the scene its listener is torn down with.
    BoolVariable trigger{"AdSoon", false};
};

TEST_F(FadersTest, TheScreenFaderDarkensWithTheScreenAndLetsTouchesGoAtOnceWhenItLeaves) {
    engine::SceneObject& holder = Holder();
    engine::ui::Image& image = MakeImage(holder);
    // Switched off beforehand, so that the true after Activated can only come from the fader.
    image.SetRaycastTarget(false);
    auto& fader = holder.AddComponent<UIBehaviour_Fader>(0.6f);
    Step();
    fader.Activated();
    EXPECT_TRUE(image.RaycastTarget());
    StepFor(UIBehaviour_Fader::kDefaultDuration / 2);
    EXPECT_NEAR(image.GetColor().a, 0.3f, 0.03f) << "linear, over a third of a second without a screen";
    // One and a half durations in all: alpha stops at 0.6 and does not run past it.
    StepFor(UIBehaviour_Fader::kDefaultDuration);
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.6f);

    // Touches are let go at once, but the image stays enabled until it has faded to 0, or the fade
    // out would not be seen.
    fader.Deactivated();
    EXPECT_FALSE(image.RaycastTarget());
    EXPECT_TRUE(image.Enabled());
    // The extra 0.05 seconds leave time for the image to be disabled after the fade has ended.
    StepFor(UIBehaviour_Fader::kDefaultDuration + 0.05);
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.0f);
    EXPECT_FALSE(image.Enabled());
    fader.Activated();
    EXPECT_TRUE(image.Enabled()) << "shown again on the next activation";
}

TEST_F(FadersTest, TheCurveFaderStartsClearAndTellsWhileItMoves) {
    engine::SceneObject& holder = Holder();
    // Starts at 0.8 so that the 0 read right after Activated shows the fader clearing the image
    // itself.
    engine::ui::Image& image = MakeImage(holder, 0.8f);
    auto& fader = holder.AddComponent<UIBehaviour_AnimationCurveFader>(
        engine::tween::AnimationCurve::Linear(0, 0, 1, 1), engine::tween::AnimationCurve::Linear(0, 0, 1, 1));
    Step();
    fader.Activated();
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.0f);
    EXPECT_TRUE(fader.IsAnimating());
    EXPECT_TRUE(image.RaycastTarget());
    // The curves span 0 to 1, yet the fade is over within 0.35 seconds, so their time axis is a
    // share of the fade and not seconds.
    StepFor(0.35);
    EXPECT_FLOAT_EQ(image.GetColor().a, 1.0f);
    EXPECT_FALSE(fader.IsAnimating());

    fader.Deactivated();
    EXPECT_TRUE(fader.IsAnimating());
    EXPECT_FALSE(image.RaycastTarget());
    // Switched off in the middle of the fade out. The flag has to drop without another step, or
    // whoever waits for it would wait on a fader that no longer moves.
    holder.SetActive(false);
    EXPECT_FALSE(fader.IsAnimating()) << "a disabled fader is still";
}

TEST_F(FadersTest, TheCustomFaderCatchesTouchesOnlyOnceDarkAndCallsBackAtTheEnd) {
    engine::SceneObject& holder = Holder();
    engine::ui::Image& image = MakeImage(holder);
    image.SetRaycastTarget(false);
    // Built with defaults, which take the image to alpha 0.5 within 0.25 seconds.
    auto& fader = holder.AddComponent<UI_CustomFader>(image);
    int done = 0;
    fader.Activate([&done] { ++done; });
    // Partway through the fade touches still pass. Blocking and the callback come with the end,
    // and the callback runs once.
    StepFor(0.1);
    EXPECT_FALSE(image.RaycastTarget());
    StepFor(0.15);
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.5f);
    EXPECT_TRUE(image.RaycastTarget());
    EXPECT_EQ(done, 1);
    fader.Deactivate();
    StepFor(0.25);
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.0f);
    EXPECT_FALSE(image.RaycastTarget());
}

TEST_F(FadersTest, TheAdAnimationFollowsItsFlagAndNeverRunsTwoOfItsRoutines) {
    engine::SceneObject& holder = Holder();
    auto& group = holder.AddComponent<engine::ui::CanvasGroup>();
    group.SetAlpha(0.0f);
    engine::ui::Image& frame = MakeImage(holder);
    engine::ui::Image& middle = MakeImage(holder);
    const engine::Color red{1, 0, 0, 1};
    const engine::Color gray{0.5f, 0.5f, 0.5f, 1};
    auto& animation = holder.AddComponent<UIBehaviour_AdAnimation>(std::vector<engine::ui::Image*>{&frame},
                                                                   group, middle, trigger, red, gray);
    Step();
    // Taken after the first step, so routines already running are in the baseline and the later
    // counts show only what the trigger starts.
    const std::size_t idle = engine.GetScheduler().RunningCount();

    trigger.SetValue(true);
    StepFor(0.2);
    // The same value again must not start a second pair of routines, which would make the count
    // idle + 4.
    trigger.SetValue(true); // told again while running
    StepFor(0.05);
    EXPECT_EQ(engine.GetScheduler().RunningCount(), idle + 2) << "one pulse and one blink";
    StepFor(0.6);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    // About 1.85 seconds after the trigger the blink has ended by itself, leaving one routine. The
    // pulse lasts until the flag drops.
    StepFor(1.0);
    EXPECT_EQ(middle.GetColor(), red) << "the blink ends on red";
    EXPECT_EQ(engine.GetScheduler().RunningCount(), idle + 1) << "the pulse goes on";

    trigger.SetValue(false);
    StepFor(0.05);
    EXPECT_FALSE(animation.Running());
    StepFor(0.6);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    // Checked apart from Running, since a tween on the frame could outlast the routine that
    // started it.
    EXPECT_FALSE(engine::tween::Tweens::IsTweening(frame.Rect())) << "no scale tween left on the frame";
}

} // namespace
