/*
 * Tests single tweens through their handles: when they start, how they loop, pause, complete and
 * die, and which values they write on the way. Most tests build tweens on local variables, step
 * frames of 1/60 s and compare the values with hand-worked numbers, while the fixture's log
 * records which callbacks ran and in what order. Two small components let a test act from inside a
 * frame or give a tween an object to depend on.
 */
#include "TweenFixture.hpp"
#include "engine/Component.hpp"
#include "engine/SceneObject.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

using engine::tween::Ease;
using engine::tween::LoopType;
using engine::tween::Tween;
using tweentest::TweenFixture;

class TweenTest : public TweenFixture {};

// Runs an action once, inside the Update phase of the next frame.
class Trigger : public engine::Component {
public:
    std::function<void()> action;

protected:
    void Update() override {
        if (action) {
            // The member is emptied before the call, so the action runs once, and one that assigns
            // a new action keeps it for the next frame.
            std::exchange(action, nullptr)();
        }
    }
};

// Serves both as a component to link tweens to and as the receiver of a bound callback.
class Listener : public engine::Component {
public:
    int heard = 0;
    void Hear() { ++heard; }
};

TEST_F(TweenTest, ATweenMadeDuringAFrameFirstMovesInTheNextFrameByThatFramesDelta) {
    float value = 0.0f;
    auto& trigger = scene().CreateObject("trigger").AddComponent<Trigger>();
    // Creating the tween from Update puts its birth in the middle of a frame. That frame's own
    // delta must not count towards it, or value would already have moved after the first Step.
    trigger.action = [&] { Linear(value, 1.0f, 1.0f).OnStart(Note("start")); };
    Step();
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(log, "");
    // A delta unlike the usual 1/60 s shows whose delta was applied: 0.25 of a 1 s linear tween is
    // 0.25.
    Step(0.25);
    EXPECT_NEAR(value, 0.25f, 1e-5f);
    EXPECT_EQ(log, "start;");
}

TEST_F(TweenTest, TheDefaultEaseIsOutQuadAndCanBeChangedInOnePlace) {
    float quad = 0.0f;
    Tweens::To([&] { return quad; }, [&](float v) { quad = v; }, 1.0f, 1.0f);
    // The first tween already exists and keeps OutQuad, so the default is taken at creation.
    // Halfway, OutQuad gives 1 - 0.5^2 = 0.75 against 0.5 for the linear one.
    Tweens::SetDefaultEase(Ease::Linear);
    float linear = 0.0f;
    Tweens::To([&] { return linear; }, [&](float v) { linear = v; }, 1.0f, 1.0f);
    StepFrames(30);
    EXPECT_NEAR(quad, 0.75f, 1e-4f);
    EXPECT_NEAR(linear, 0.5f, 1e-4f);
}

TEST_F(TweenTest, StartValuesAreReadAfterTheDelayAndCallbacksFireOnceInTheirFrame) {
    float value = 0.0f;
    Linear(value, 1.0f, 0.5f)
        .SetDelay(0.25f)
        .OnStart(Note("start"))
        .OnStepComplete(Note("step"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    StepFrames(14);
    // The tween must pick up this value as its start, since it reads it only when the delay ends.
    // Half of the way from 0.5 to 1 is then 0.75; from a start of 0 it would be 0.5.
    value = 0.5f; // moved by someone else during the delay
    EXPECT_EQ(log, "");
    Step(); // 0.25 s: the delay ends
    EXPECT_EQ(log, "start;");
    EXPECT_FLOAT_EQ(value, 0.5f);
    StepFrames(15); // half of the tween
    EXPECT_NEAR(value, 0.75f, 1e-4f);
    // This makes 44 frames, one short of the end at 0.75 s, so the next Step alone must fire step,
    // complete and kill, in that order.
    StepFrames(14);
    EXPECT_EQ(log, "start;");
    Step(); // 0.25 + 0.5 s
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(log, "start;step;complete;kill;");
    StepFrames(5);
    EXPECT_EQ(log, "start;step;complete;kill;");
}

TEST_F(TweenTest, RelativeAndFromTweens) {
    Tweens::SetDefaultEase(Ease::Linear);
    engine::Vector2 position{10, 10};
    // As a relative tween its end is an offset from the start: {10, 10} + {5, -5} = {15, 5}, which
    // puts x at 12.5 halfway.
    Tweens::To([&] { return position; }, [&](engine::Vector2 v) { position = v; }, engine::Vector2{5, -5},
               0.5f)
        .SetRelative();
    engine::Color color = engine::Color::White();
    // From swaps the direction: the given colour becomes the start and the colour held until now,
    // white, becomes the end.
    Tweens::To([&] { return color; }, [&](engine::Color c) { color = c; }, engine::Color::Clear(), 0.5f)
        .From();
    EXPECT_EQ(color, engine::Color::Clear()); // From jumps at once
    StepFrames(15);
    EXPECT_NEAR(position.x, 12.5f, 1e-4f);
    EXPECT_NEAR(color.a, 0.5f, 1e-4f);
    StepFrames(15);
    EXPECT_EQ(position, (engine::Vector2{15, 5}));
    EXPECT_EQ(color, engine::Color::White());
}

TEST_F(TweenTest, ACustomCurveShapesProgressOverTheTween) {
    using engine::tween::AnimationCurve;
    using engine::tween::CurveInterpolation;
    float value = 0.0f;
    // The curve's output scales the distance to the end value. A quarter through, the curve stands
    // at 0.5, giving 5; halfway it peaks at 1, giving 10.
    Linear(value, 10.0f, 1.0f)
        .SetEase(AnimationCurve::Through({{0, 0}, {0.5f, 1}, {1, 0}}, CurveInterpolation::Linear));
    StepFrames(15);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    StepFrames(15);
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    StepFrames(30);
    EXPECT_NEAR(value, 0.0f, 1e-3f); // a curve may end anywhere; this one returns
}

TEST_F(TweenTest, LoopEndpoints) {
    struct Case {
        LoopType type;
        int loops;
        float atThreeQuarterLoops; // after 1.5 loops of 0.5 s
        float atEnd;
        int steps;
    };
    // One and a half loops in, Restart and Yoyo both stand at 0.5, so the end value tells them
    // apart: an even number of yoyo loops ends at the start, an odd one at the end. Incremental
    // begins each loop where the last one stopped, hence 1 + 0.5 = 1.5 and finally 3.
    const Case cases[] = {
        {LoopType::Restart, 2, 0.5f, 1.0f, 2},
        {LoopType::Yoyo, 2, 0.5f, 0.0f, 2},
        {LoopType::Yoyo, 3, 0.5f, 1.0f, 3},
        {LoopType::Incremental, 3, 1.5f, 3.0f, 3},
    };
    for (const Case& c : cases) {
        // Mixes type and loop count so that the two Yoyo rows can be told apart in a failure.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
        float value = 0.0f;
        int steps = 0;
        Tween tween = Linear(value, 1.0f, 0.5f).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
        StepFrames(45);
        EXPECT_NEAR(value, c.atThreeQuarterLoops, 1e-4f);
        // A loop takes 30 frames and 45 have already run, leaving 15 for two loops and 45 for
        // three.
        StepFrames(30 * c.loops - 45);
        EXPECT_NEAR(value, c.atEnd, 1e-4f);
        EXPECT_EQ(steps, c.steps);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenTest, AnEndlessLoopOnlyCompletesWhenKilledWithCompletion) {
    float plain = 0.0f;
    float completed = 0.0f;
    // A separate log, so the callbacks of the two tweens cannot be confused.
    std::string plainLog;
    Tween a = Linear(plain, 1.0f, 0.5f).SetLoops(-1).OnComplete([&] { plainLog += "complete;"; }).OnKill([&] {
        plainLog += "kill;";
    });
    Tween b = Linear(completed, 1.0f, 0.5f).SetLoops(-1).OnComplete(Note("complete")).OnKill(Note("kill"));
    EXPECT_TRUE(std::isinf(a.Duration()));
    StepFrames(100); // 3.33 loops
    EXPECT_EQ(a.CompletedLoops(), 3);
    a.Kill();
    // Completing an endless tween cannot mean running out its loops. It moves to the end of a loop
    // and fires OnComplete before OnKill, while the plain Kill above fires only OnKill.
    b.Kill(true);
    EXPECT_EQ(plainLog, "kill;");
    EXPECT_EQ(log, "complete;kill;");
    EXPECT_NEAR(plain, 1.0f / 3.0f, 1e-3f); // left where it was
    EXPECT_FLOAT_EQ(completed, 1.0f);       // at the end of its loop
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
}

TEST_F(TweenTest, TimeScalesAndUnscaledTweens) {
    float scaled = 0.0f;
    float fast = 0.0f;
    float independent = 0.0f;
    Linear(scaled, 1.0f, 1.0f);
    Linear(fast, 1.0f, 1.0f).SetTimeScale(2.0f);
    Linear(independent, 1.0f, 1.0f).SetUpdate(true);
    // Set after the tweens were made, so the scale has to be applied as they run. 30 frames are
    // 0.5 s of real time and 0.25 s of scaled time; the tween's own factor of 2 multiplies that
    // back to 0.5, and SetUpdate(true) ignores the engine's scale.
    engine.SetTimeScale(0.5);
    StepFrames(30);
    EXPECT_NEAR(scaled, 0.25f, 1e-4f);
    EXPECT_NEAR(fast, 0.5f, 1e-4f);
    EXPECT_NEAR(independent, 0.5f, 1e-4f);
}

TEST_F(TweenTest, PauseGotoRestartAndComplete) {
    float value = 0.0f;
    // Auto-kill is off so that the handle survives completion and can be used again at the end of
    // the test.
    Tween tween =
        Linear(value, 1.0f, 1.0f).SetAutoKill(false).OnPlay(Note("play")).OnComplete(Note("complete"));
    StepFrames(15);
    tween.Pause();
    StepFrames(15);
    EXPECT_NEAR(value, 0.25f, 1e-4f);
    EXPECT_FALSE(tween.IsPlaying());

    // Goto takes seconds and writes the value at once, with no frame stepped in between.
    tween.Goto(0.75f);
    EXPECT_FLOAT_EQ(value, 0.75f);
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0.75f);
    EXPECT_FALSE(tween.IsPlaying()); // Goto without play leaves it paused
    tween.Goto(0.5f, true);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(log, "play;play;"); // at the start, and on playing again
    StepFrames(6);
    EXPECT_NEAR(value, 0.6f, 1e-4f);

    // Rewinds the value immediately. The tween was already playing, so no third "play" is logged.
    tween.Restart();
    EXPECT_FLOAT_EQ(value, 0.0f);
    tween.Complete();
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(log, "play;play;complete;");
    EXPECT_TRUE(tween.IsActive()); // kept: auto-kill is off
    // Completing a tween already at its end does nothing, so OnComplete does not fire twice.
    tween.Complete();
    EXPECT_EQ(log, "play;play;complete;");
}

TEST_F(TweenTest, DeadAndEmptyHandlesIgnoreEveryCall) {
    float value = 0.0f;
    Tween tween = Linear(value, 1.0f, 0.1f).OnComplete(Note("complete"));
    // The tween lasts 6 frames; by the tenth it has completed and been killed, and the handle
    // points at nothing alive.
    StepFrames(10);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
    tween.Restart();
    tween.Goto(0.05f);
    tween.Complete();
    tween.Kill(true);
    tween.Play();
    StepFrames(3);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(log, "complete;");

    // A handle that was never given a tween behaves like a dead one, reporting a duration of 0.
    Tween empty;
    empty.Kill(true);
    EXPECT_FALSE(empty.IsActive());
    EXPECT_EQ(empty.Duration(), 0.0f);
}

TEST_F(TweenTest, KillByTargetOrIdAndTheTweeningQuery) {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    Linear(a, 1.0f, 1.0f).SetTarget(&a).OnComplete(Note("a"));
    Linear(b, 1.0f, 1.0f).SetId("fade").OnComplete(Note("b"));
    Linear(c, 1.0f, 1.0f).SetId(7).OnComplete(Note("c"));
    EXPECT_TRUE(Tweens::IsTweening(&a));
    // No frame is stepped in this test, so the kill with completion must itself take a to 1 and
    // log "a;".
    EXPECT_EQ(Tweens::Kill(&a, true), 1);
    EXPECT_FALSE(Tweens::IsTweening(&a));
    // The id was set from a literal and is matched by text. This kill asks for no completion, so b
    // stays at 0 and logs nothing.
    EXPECT_EQ(Tweens::KillById(std::string("fade")), 1);
    EXPECT_EQ(Tweens::KillById(8), 0);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 1);
    // Only c is left, and completing it adds the final "c;".
    EXPECT_EQ(Tweens::KillAll(true), 1);
    EXPECT_EQ(log, "a;c;");
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.0f);
}

TEST_F(TweenTest, ATweenLinkedToADestroyedObjectDiesWithoutCallbacks) {
    auto& object = scene().CreateObject("block");
    auto& listener = object.AddComponent<Listener>();
    float value = 0.0f;
    int writes = 0;
    Tween linked = Tweens::To([&] { return value; }, [&](float v) { value = v, ++writes; }, 1.0f, 1.0f)
                       .SetLink(object)
                       .OnUpdate(Note("update"))
                       .OnComplete(Note("complete"))
                       .OnKill(Note("kill"));
    // Not linked, but its callback is bound to the listener: it must skip the dead object.
    float other = 0.0f;
    Tween bound = Linear(other, 1.0f, 0.5f).OnComplete(engine::Bind<&Listener::Hear>(&listener));
    StepFrames(10);
    // Ten frames have run and the object's last frame adds one more, hence 11 writes.
    object.Destroy(); // gone at the end of this frame; it still updates in it
    Step();
    EXPECT_EQ(writes, 11);
    // Drops the "update" entries gathered so far, so anything logged from here on comes from after
    // the object's death.
    log.clear();
    StepFrames(40);
    EXPECT_EQ(writes, 11);
    EXPECT_EQ(log, "");
    EXPECT_FALSE(linked.IsActive());
    EXPECT_FALSE(bound.IsActive()); // ran to its end, calling no one
}

TEST_F(TweenTest, KillTweensOfAnObjectReachesTweensLinkedBelowIt) {
    auto& root = scene().CreateObject("pooled");
    auto& child = root.CreateChild("child");
    auto& childPart = child.AddComponent<Listener>();
    auto& other = scene().CreateObject("other");
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    Linear(a, 1.0f, 1.0f).SetLink(childPart);
    Linear(b, 1.0f, 1.0f).SetTarget(&root);
    Tween untouched = Linear(c, 1.0f, 1.0f).SetLink(other);
    float d = 0.0f;
    // The sequence has no link of its own; it is reached through the nested tween, which is linked
    // to a component on the child.
    Tween sequence =
        Tweens::NewSequence().AppendInterval(0.5f).Append(Linear(d, 1.0f, 1.0f).SetLink(childPart));
    // One tween linked to the child's component, one targeting the root, and the sequence, which
    // counts once together with its nested tween.
    EXPECT_EQ(Tweens::KillTweensOf(root), 3);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_TRUE(untouched.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(&root));
}

TEST_F(TweenTest, RotationsOfAWholeTurnAreNotShortened) {
    using engine::Vector3;
    using engine::tween::RotateMode;
    Vector3 turn;
    Vector3 shortWay{0, 0, 350};
    // Build accessors over a vector by reference, so both tweens share the same two helpers; the
    // vectors must outlive the tweens.
    auto get = [](Vector3& v) { return [&v] { return v; }; };
    auto set = [](Vector3& v) { return [&v](Vector3 x) { v = x; }; };
    // Start and end of a full turn are the same orientation, so a shortest-way rotation would not
    // move at all. This mode keeps the whole 360, giving 180 halfway.
    Tweens::Rotate(get(turn), set(turn), {0, 0, 360}, 1.0f, RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(Ease::Linear);
    // From 350 to 10 the short way is +20 rather than -340. The angle is not wrapped, so it ends
    // at 370.
    Tweens::Rotate(get(shortWay), set(shortWay), {0, 0, 10}, 1.0f, RotateMode::Fast).SetEase(Ease::Linear);
    StepFrames(30);
    EXPECT_NEAR(turn.z, 180.0f, 1e-3f);
    EXPECT_NEAR(shortWay.z, 360.0f, 1e-3f); // through 360, not back through 180
    StepFrames(30);
    EXPECT_NEAR(turn.z, 360.0f, 1e-3f);
    EXPECT_NEAR(shortWay.z, 370.0f, 1e-3f);
}

TEST_F(TweenTest, PunchesAndShakesReturnToTheStartAndPathsKeepAConstantSpeed) {
    using engine::Vector3;
    auto get = [](Vector3& v) { return [&v] { return v; }; };
    auto set = [](Vector3& v) { return [&v](Vector3 x) { v = x; }; };
    Vector3 scale{1, 1, 1};
    float lowest = 1.0f;
    float highest = 1.0f;
    Tweens::Punch(get(scale), set(scale), {0.5f, 0.5f, 0}, 1.0f, 10, 0.0f).OnUpdate([&] {
        lowest = std::min(lowest, scale.x);
        highest = std::max(highest, scale.x);
    });
    Vector3 position{100, 100, 0};
    float farthest = 0.0f;
    Tweens::Shake(get(position), set(position), 1.0f, {20, 20, 0}).OnUpdate([&] {
        farthest = std::max(farthest, engine::Vector2::Distance(position.XY(), {100, 100}));
    });
    Vector3 walker;
    // The legs measure 100 and 300 units from the origin. Constant speed over 400 units reaches
    // the corner at a quarter of the time, and halfway, after 200 units, stands 100 up the second
    // leg. Equal time per leg would reach the corner only at the half.
    Tweens::Path(get(walker), set(walker), {{100, 0, 0}, {100, 300, 0}}, 1.0f).SetEase(Ease::Linear);
    StepFrames(15);
    EXPECT_NEAR(walker.x, 100.0f, 1e-3f); // a quarter of 400 units
    EXPECT_NEAR(walker.y, 0.0f, 1e-3f);
    StepFrames(15);
    EXPECT_NEAR(walker.y, 100.0f, 1e-3f);
    StepFrames(30);
    // Compared exactly, as any leftover offset would add up over repeated punches.
    EXPECT_EQ(scale, (Vector3{1, 1, 1}));
    EXPECT_NEAR(highest, 1.5f, 0.05f);
    EXPECT_GE(lowest, 1.0f); // no elasticity: never swings past the start
    EXPECT_EQ(position, (Vector3{100, 100, 0}));
    EXPECT_GT(farthest, 10.0f);
    // The strength bounds the length of the offset and not each axis alone: 20 on both axes at
    // once would be about 28.3 away.
    EXPECT_LE(farthest, 20.0f + 1e-3f);
    EXPECT_EQ(walker, (Vector3{100, 300, 0}));
}

} // namespace
