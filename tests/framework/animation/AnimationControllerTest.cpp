/*
 * Plays one four-step sequence on a single object and checks values, events and timing frame by
 * frame. The fixture appends a scale, a delay, a callback and a move, with linear easing so that
 * expected values are simple proportions. Start, callback and complete events write to a shared
 * log, whose order shows how far a run got. Tests then play through, stop, restart or seek within
 * that same sequence.
 */
#include "framework/animation/AnimationController.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/animation/Anim_BaseTarget.hpp"
#include "support/EngineFixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

class AnimationControllerTest : public testsupport::EngineFixture {
protected:
    static constexpr double kTenth = 0.1;

    void SetUp() override {
        engine::SceneObject& object = scene().CreateObject("Button");
        rect = &object.AddComponent<engine::ui::RectTransform>();
        scale = &object.AddComponent<Anim_Scale>(*rect);
        move = &object.AddComponent<Anim_LocalMove>(*rect);
        controller = &object.AddComponent<AnimationController>();

        grow.Duration = 0.5f;
        grow.EaseType = engine::tween::Ease::Linear;
        // The scale starts from StartScale whatever the object's scale is; the first test sets 3
        // beforehand to show it.
        grow.StartValue = Param_Base::StartValueType::Override;
        grow.StartScale = {1, 1, 1};
        grow.EndValue = {2, 2, 2};
        slide.Duration = 0.2f;
        slide.EaseType = engine::tween::Ease::Linear;
        slide.EndValue = {100, 0, 0};

        // On the timeline the scale takes 0 to 0.5 s, the delay lasts until 0.8, the callback
        // fires there and the move ends at 1.0. The parameters are passed by address, so they must
        // outlive the steps.
        controller->AddStep<AddAnimationStep>(AddAnimationStep::OperationType::Append, *scale, &grow);
        controller->AddStep<DelayAnimationStep>(DelayAnimationStep::OperationType::Append, 0.3f);
        controller->AddStep<CallbackAnimationStep>().Events().Add([this] { log.push_back("callback"); });
        controller->AddStep<AddAnimationStep>(AddAnimationStep::OperationType::Append, *move, &slide);
        controller->OnStart().Add([this] { log.push_back("start"); });
        controller->OnComplete().Add([this] { log.push_back("complete"); });
    }

    float Scale() const { return rect->LocalScale().x; }
    float X() const { return rect->LocalPosition().x; }

    engine::ui::RectTransform* rect = nullptr;
    Anim_Scale* scale = nullptr;
    Anim_LocalMove* move = nullptr;
    AnimationController* controller = nullptr;
    Param_Scale grow;
    Param_LocalMove slide;
    std::vector<std::string> log;
};

TEST_F(AnimationControllerTest, PlaysItsStepsInOrderWithTheirTimings) {
    rect->SetLocalScale({3, 3, 3});
    const engine::tween::Tween sequence = controller->Play();
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "the override start is set at once";
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);

    StepFrames(3, kTenth);
    EXPECT_THAT(log, ElementsAre("start"));
    EXPECT_NEAR(Scale(), 1.4f, 1e-4); // moves from the frame after Play: 0.2 s in
    // Seven frames make 0.6 s, past the scale's end but before the callback at 0.8.
    StepFrames(4, kTenth);
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
    EXPECT_THAT(log, ElementsAre("start")) << "still in the delay";
    EXPECT_FLOAT_EQ(X(), 0.0f);
    StepFrames(2, kTenth);
    EXPECT_THAT(log, ElementsAre("start", "callback"));
    EXPECT_NEAR(controller->time(), 0.8f, 1e-4);
    // At 0.9 s the 0.2 s move is halfway, so x is 50 of 100.
    Step(kTenth);
    EXPECT_NEAR(X(), 50.0f, 1e-3);
    Step(kTenth);
    EXPECT_FLOAT_EQ(X(), 100.0f);
    EXPECT_THAT(log, ElementsAre("start", "callback", "complete"));
    EXPECT_FALSE(controller->IsPlaying());
}

TEST_F(AnimationControllerTest, StopLeavesTheEndValuesAndCompletes) {
    controller->Play();
    StepFrames(3, kTenth);
    // Only 0.2 s has played, so the move has not begun; stopping still puts both targets at their
    // end values.
    controller->Stop();
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
    EXPECT_FLOAT_EQ(X(), 100.0f);
    EXPECT_EQ(log.back(), "complete");
    EXPECT_FALSE(controller->sequence().IsActive());
    EXPECT_EQ(controller->time(), 0.0f);
}

TEST_F(AnimationControllerTest, PlayingAgainReplacesTheRunningSequence) {
    const engine::tween::Tween first = controller->Play();
    StepFrames(2, kTenth);
    controller->Play();
    // The first run is dropped without completing: the log below has two starts but a single
    // complete.
    EXPECT_FALSE(first.IsActive());
    StepFrames(20, kTenth);
    EXPECT_THAT(log, ElementsAre("start", "start", "callback", "complete"));
}

TEST_F(AnimationControllerTest, SettingTheTimePausesThere) {
    controller->Play();
    Step(kTenth);
    // Seeking to 0.25 s is halfway through the 0.5 s scale from 1 to 2, giving 1.5. The five
    // frames that follow must not move it.
    controller->SetTime(0.25f);
    EXPECT_FALSE(controller->IsPlaying());
    EXPECT_NEAR(Scale(), 1.5f, 1e-4);
    StepFrames(5, kTenth);
    EXPECT_NEAR(Scale(), 1.5f, 1e-4);
    controller->PlayButton();
    // Two seconds is more than the whole sequence needs, wherever playback continues from.
    StepFrames(20, kTenth);
    EXPECT_EQ(log.back(), "complete");
}

} // namespace
