/*
 * Drives an animator with three clips through triggers and bools and checks what its listeners
 * hear. The constructor registers the clips, their transitions and two listeners that append to
 * one log string, so a single comparison covers which events came, how often and in what order.
 * Clip times are checked in frames of 1/60 s.
 */
#include "engine/fx/Animator.hpp"

#include "engine/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "support/EngineFixture.hpp"

#include <string>

namespace {

using engine::fx::Animator;
using engine::fx::AnimatorClip;
using engine::tween::Tweens;

class AnimatorTest : public testsupport::EngineFixture {
protected:
    AnimatorTest() {
        Step();
        AnimatorClip blow{
            "Blow",
            0.5f,
            false,
            [this](engine::tween::Sequence& s) {
                // The tween takes 0.25 s, half the clip's length, so the angle reaches 90 just as
                // Impact is due, and the clip runs on to 0.5 s.
                s.Append(Tweens::To([this] { return angle; }, [this](float v) { angle = v; }, 90.0f, 0.25f));
            },
            {{0.25f, "Impact"}}};
        animator.AddClip(std::move(blow));
        animator.AddClip({"Pulse", 0.25f, true, {}, {}});
        animator.AddClip({"Idle", 0.0f, false, {}, {}});
        animator.AddTriggerTransition("Hit", "Blow");
        animator.AddBoolTransition("HasAd", true, "Pulse");
        animator.AddBoolTransition("HasAd", false, "Idle");
        animator.ClipEnded().Add([this](const std::string& clip) { log += clip + " ended;"; });
        animator.AnimationEvent().Add([this](const std::string& name) { log += name + ";"; });
    }

    // Members are initialized in order of declaration, so the object must stand before the
    // animator that is added to it.
    engine::SceneObject& object = scene().CreateObject("hammer");
    Animator& animator = object.AddComponent<Animator>();
    float angle = 0.0f;
    std::string log;
};

TEST_F(AnimatorTest, ATriggerPlaysItsClipWhoseEventsAndEndArriveOnce) {
    animator.SetTrigger("Hit");
    Step(); // the trigger is taken at the end of this frame
    EXPECT_EQ(animator.CurrentClip(), "Blow");
    EXPECT_FLOAT_EQ(angle, 0.0f);
    StepFrames(15);
    EXPECT_NEAR(angle, 90.0f, 1e-3f);
    EXPECT_EQ(log, "Impact;");
    StepFrames(15);
    EXPECT_EQ(log, "Impact;Blow ended;");
    // A further 30 frames would be enough for a whole second run of the clip, so the unchanged log
    // shows that it ended once.
    StepFrames(30);
    EXPECT_EQ(log, "Impact;Blow ended;");
}

TEST_F(AnimatorTest, BoolsSwitchClipsAndALoopingClipEndsEachPass) {
    animator.SetBool("HasAd", true);
    EXPECT_TRUE(animator.GetBool("HasAd"));
    // A pass of Pulse takes 15 frames, so two passes end within 31 frames and the third would need
    // 45.
    StepFrames(31);
    EXPECT_EQ(log, "Pulse ended;Pulse ended;");
    animator.SetBool("HasAd", false);
    // Unlike the trigger above, the bool has switched the clip without another step.
    EXPECT_EQ(animator.CurrentClip(), "Idle");
    StepFrames(2);
    EXPECT_EQ(log, "Pulse ended;Pulse ended;Idle ended;");
}

TEST_F(AnimatorTest, NothingReachesListenersAfterTheAnimatorIsDestroyed) {
    animator.SetTrigger("Hit");
    // After 5 frames the clip is running but Impact, due after 15, has not come, so anything
    // logged later would come from a destroyed animator.
    StepFrames(5);
    object.Destroy();
    StepFrames(60);
    EXPECT_EQ(log, "");
}

} // namespace
