/*
 * Plays sequences frame by frame and compares the tweened floats and the shared callback log with
 * times worked out by hand. Each test builds its timeline before stepping, since a sequence that
 * has started takes no more items. Frames last 1/60 s, so the durations are chosen to end on whole
 * frames. The tweens write to locals by reference, which must outlive the stepping.
 */
#include "TweenFixture.hpp"
#include "engine/SceneObject.hpp"

#include <utility>
#include <vector>

namespace {

using engine::tween::LoopType;
using engine::tween::Sequence;
using tweentest::TweenFixture;

class SequenceTest : public TweenFixture {};

TEST_F(SequenceTest, AppendJoinInsertPrependAndIntervalsPlaceItemsOnOneTimeline) {
    float p = 0, x = 0, w = 0, y = 0, z = 0;
    Sequence sequence = Tweens::NewSequence();
    // The order of these calls matters. Append goes to the current end, Join to the start of the
    // item appended last, and Insert to a time on the timeline as it stands at that call. Both
    // prepends then shift what is already there, so w, inserted at 0.1, ends up at 0.1 + 0.25 +
    // 0.25 = 0.6.
    sequence
        .Append(Linear(x, 1, 0.5f))       // x [0, 0.5]
        .AppendCallback(Note("A"))        // 0.5
        .AppendInterval(0.25f)            // length 0.75
        .Append(Linear(y, 1, 0.25f))      // y [0.75, 1]
        .Join(Linear(z, 1, 0.5f))         // z [0.75, 1.25]
        .Insert(0.1f, Linear(w, 1, 0.2f)) // w [0.1, 0.3]
        .InsertCallback(1.0f, Note("B"))  // 1
        .Prepend(Linear(p, 1, 0.25f))     // p [0, 0.25], the rest 0.25 later
        .PrependInterval(0.25f)           // everything 0.25 later again
        .OnComplete(Note("done"));
    // p [0.25, 0.5], x [0.5, 1], A 1, w [0.6, 0.8], y [1.25, 1.5], z [1.25, 1.75], B 1.5
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.75f);

    struct Row {
        int frames; // since the sequence was made, 1/60 s each
        float p, x, w, y, z;
        const char* log;
    };
    // Pairs such as 59 and 60, or 89 and 90, sit on both sides of a callback to pin its exact
    // frame, and row 61 shows that it does not fire again. Frame 24 is 0.4 s, so p is (0.4 - 0.25)
    // / 0.25 = 0.6.
    const Row rows[] = {
        {24, 0.6f, 0, 0, 0, 0, ""},
        {45, 1, 0.5f, 0.75f, 0, 0, ""},
        {59, 1, 59 / 30.0f - 1, 1, 0, 0, ""},
        {60, 1, 1, 1, 0, 0, "A;"},
        {61, 1, 1, 1, 0, 0, "A;"},
        {84, 1, 1, 1, 0.6f, 0.3f, "A;"},
        {89, 1, 1, 1, 14 / 15.0f, 7 / 15.0f, "A;"},
        {90, 1, 1, 1, 1, 0.5f, "A;B;"},
        {104, 1, 1, 1, 1, 29 / 30.0f, "A;B;"},
        {105, 1, 1, 1, 1, 1, "A;B;done;"},
        {120, 1, 1, 1, 1, 1, "A;B;done;"},
    };
    int stepped = 0;
    for (const Row& row : rows) {
        // Rows count frames from the start, so only the difference to the previous row is stepped.
        StepFrames(row.frames - stepped);
        stepped = row.frames;
        SCOPED_TRACE(row.frames);
        EXPECT_NEAR(p, row.p, 1e-4f);
        EXPECT_NEAR(x, row.x, 1e-4f);
        EXPECT_NEAR(w, row.w, 1e-4f);
        EXPECT_NEAR(y, row.y, 1e-4f);
        EXPECT_NEAR(z, row.z, 1e-4f);
        EXPECT_EQ(log, row.log);
    }
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, NestedTweensReadTheirStartWhenReachedAndKeepTheirOwnDelayAndLoops) {
    float value = 0.0f;
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(Linear(value, 10, 0.5f))
        .Append(Linear(value, 20, 0.25f)
                    .SetDelay(0.25f)
                    .SetLoops(2, LoopType::Yoyo)
                    .OnStepComplete(Note("step")));
    // 0.5 + 0.25 of delay + 2 * 0.25 of loops: the delay counts once, not once per loop.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.25f);
    StepFrames(45); // in the second tween's delay
    EXPECT_FLOAT_EQ(value, 10.0f);
    StepFrames(15); // its first loop done
    EXPECT_NEAR(value, 20.0f, 1e-4f);
    EXPECT_EQ(log, "step;");
    StepFrames(15);
    // The start of 10 was read when the sequence reached this tween. Had it been read at creation,
    // when value was 0, the yoyo would return to 0.
    EXPECT_NEAR(value, 10.0f, 1e-4f); // yoyo back to where it started
    EXPECT_EQ(log, "step;step;");
}

TEST_F(SequenceTest, LoopsRewindOrMirrorTheWholeTimelineAndRunItsCallbacksEveryPass) {
    struct Case {
        LoopType type;
        float x, y; // at 1.25 s: a quarter into the second pass
    };
    // Restart rewinds, so 0.25 s into the second pass x is half done and y is back at 0. Yoyo
    // plays that pass backwards from 1 s, which puts the timeline at 0.75 s: x is still 1 and y is
    // half undone.
    for (const Case& c : {Case{LoopType::Restart, 0.5f, 0.0f}, Case{LoopType::Yoyo, 1.0f, 0.5f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        float x = 0, y = 0;
        log.clear();
        Tweens::NewSequence()
            .Append(Linear(x, 1, 0.5f))
            .InsertCallback(0.25f, Note("quarter"))
            .Append(Linear(y, 1, 0.5f))
            .SetLoops(3, c.type)
            .OnStepComplete(Note("step"));
        StepFrames(75);
        EXPECT_NEAR(x, c.x, 1e-4f);
        EXPECT_NEAR(y, c.y, 1e-4f);
        // 75 + 105 frames make 3 s, all three passes. The mirrored pass runs the callback too, so
        // both loop types leave the same log.
        StepFrames(105);
        EXPECT_EQ(log, "quarter;step;quarter;step;quarter;step;");
    }
}

TEST_F(SequenceTest, NestedSequencesAndEndlessSequencesKilledWithOrWithoutCompletion) {
    float a = 0, b = 0;
    Sequence inner = Tweens::NewSequence();
    inner.Append(Linear(a, 1, 0.25f)).AppendCallback(Note("inner"));
    Sequence endless = Tweens::NewSequence();
    endless.Append(inner)
        .Append(Linear(b, 1, 0.25f))
        .SetLoops(-1)
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    StepFrames(75); // 2.5 passes
    // A pass lasts 0.5 s and the inner callback sits 0.25 s into it, so by 1.25 s it has run at
    // 0.25, 0.75 and 1.25.
    EXPECT_EQ(log, "inner;inner;inner;");
    EXPECT_NEAR(b, 0.0f, 1e-4f);
    // Completing an endless sequence takes it to the end of its pass, so b becomes 1. OnComplete
    // runs before OnKill, and the nested sequence dies with its parent.
    endless.Kill(true);
    EXPECT_EQ(log, "inner;inner;inner;complete;kill;");
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FALSE(inner.IsActive());

    float c = 0;
    log.clear();
    Sequence other = Tweens::NewSequence();
    other.Append(Linear(c, 1, 0.25f)).SetLoops(-1).OnComplete(Note("complete")).OnKill(Note("kill"));
    StepFrames(20);
    other.Kill();
    EXPECT_EQ(log, "kill;");
}

TEST_F(SequenceTest, ACallbackThatRestartsItsSequenceWinsOverTheUpdateItRunsIn) {
    float x = 0;
    bool restarted = false;
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(Linear(x, 1, 0.5f))
        .InsertCallback(0.25f,
                        [&] {
                            // The flag is set before Restart runs, so the second crossing of 0.25
                            // s lets the sequence play on instead of rewinding it again.
                            if (!std::exchange(restarted, true)) {
                                sequence.Restart();
                            }
                        })
        .SetAutoKill(false)
        .OnComplete(Note("done"));
    StepFrames(15);
    // The update that ran the callback must not go on to write its own position, which would leave
    // x at 0.5.
    EXPECT_FLOAT_EQ(x, 0.0f);
    StepFrames(15);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    StepFrames(15);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_EQ(log, "done;");
    EXPECT_TRUE(sequence.IsActive());
}

TEST_F(SequenceTest, AStartedOrNestedTweenCannotJoinAndAStartedSequenceTakesNothing) {
    float a = 0, b = 0;
    engine::tween::Tweener running = Linear(a, 1, 1);
    Step();
    Sequence sequence = Tweens::NewSequence();
    // The running tween is turned away and adds no length; only the interval counts.
    sequence.Append(running).AppendInterval(0.5f);
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
    Step();
    EXPECT_TRUE(running.IsPlaying()); // still on its own
    sequence.Append(Linear(b, 1, 1));
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
}

TEST_F(SequenceTest, ANestedTweenWhoseObjectDiesIsSkippedWhileTheSequenceGoesOn) {
    auto& object = scene().CreateObject("effect");
    float a = 0, b = 0;
    Tweens::NewSequence()
        .Append(Linear(a, 1, 0.5f).SetLink(object).OnComplete(Note("a")))
        .Append(Linear(b, 1, 0.5f))
        .OnComplete(Note("done"));
    StepFrames(10);
    object.Destroy();
    // 70 frames in all pass the full 1 s of the timeline. The tween of the dead object stops short
    // and logs no "a", but the one after it still plays.
    StepFrames(60);
    EXPECT_EQ(log, "done;");
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_LT(a, 0.5f);
}

} // namespace
