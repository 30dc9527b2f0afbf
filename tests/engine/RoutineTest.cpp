/*
 * Steps the engine frame by frame and checks in which frame a coroutine goes on, or that it does
 * not go on at all. StartRoutine runs a routine at once up to its first wait, and later steps
 * resume it, so an expected number is the starting frame plus the wait counted in frames of 1/60
 * s. An otherwise empty component owns the routines, and helper coroutines append the current
 * frame number to a vector the test compares. Later tests cover stopping, delayed calls and
 * exceptions, where the scheduler's running count shows that nothing is left behind.
 */
#include "engine/Routine.hpp"

#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "support/EngineFixture.hpp"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class Host : public engine::Component {};

class RoutineTest : public testsupport::EngineFixture {
protected:
    // The base fixture is fully built before this initializer runs, so scene() can be used here.
    Host& host = scene().CreateObject("host").AddComponent<Host>();
    std::vector<std::int64_t> frames; // frame numbers at which the routine went on
};

// The coroutine keeps a reference to the vector across its wait, so the vector must outlive the
// routine. The seconds are copied into the coroutine frame.
engine::Routine WaitScaled(double seconds, std::vector<std::int64_t>& frames) {
    co_await engine::WaitForSeconds{seconds};
    frames.push_back(engine::Time::FrameCount());
}

engine::Routine WaitReal(double seconds, std::vector<std::int64_t>& frames) {
    co_await engine::WaitForSecondsRealtime{seconds};
    frames.push_back(engine::Time::FrameCount());
}

TEST_F(RoutineTest, HalfSecondWaitLandsOnTheThirtiethFrameInScaledAndRealTime) {
    Step(); // frame 1
    host.StartRoutine(WaitScaled(0.5, frames));
    host.StartRoutine(WaitReal(0.5, frames));
    StepFrames(29);
    EXPECT_TRUE(frames.empty());
    Step(); // frame 31 = 1 + 30 frames of 1/60 s
    EXPECT_EQ(frames, (std::vector<std::int64_t>{31, 31}));
}

TEST_F(RoutineTest, TimeScaleZeroStopsScaledWaitsOnly) {
    Step();
    engine.SetTimeScale(0.0);
    host.StartRoutine(WaitScaled(0.5, frames));
    host.StartRoutine(WaitReal(0.5, frames));
    // These frames run from 2 to 61. The real-time wait ends at 1 + 30 = 31, while the scaled one
    // gains no time and still has its whole 0.5 s left.
    StepFrames(60);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{31}));
    engine.SetTimeScale(1.0);
    // The scaled wait now uses up its 30 frames, counted from frame 61, and ends at 91.
    StepFrames(30);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{31, 91}));
}

TEST_F(RoutineTest, ZeroSecondsAndNextFrameWaitAtLeastOneFrame) {
    Step();
    host.StartRoutine(WaitScaled(0.0, frames));
    // The lambda captures nothing and takes the vector as a parameter. The closure is a temporary
    // that dies at the end of this statement, so captures would dangle once the coroutine resumed.
    host.StartRoutine([](std::vector<std::int64_t>& out) -> engine::Routine {
        out.push_back(engine::Time::FrameCount()); // runs at once up to the first wait
        co_await engine::NextFrame{};
        out.push_back(engine::Time::FrameCount());
        co_await engine::WaitFrames{3};
        out.push_back(engine::Time::FrameCount());
    }(frames));
    StepFrames(5);
    // The lambda writes 1 at once. In frame 2 both the zero-second wait and NextFrame end, giving
    // two entries, and three frames later comes 5.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2, 2, 5}));
}

TEST_F(RoutineTest, WaitUntilAndNestedRoutines) {
    bool open = false;
    host.StartRoutine([](bool& flag, std::vector<std::int64_t>& out) -> engine::Routine {
        co_await engine::WaitUntil{[&flag] { return flag; }};
        out.push_back(engine::Time::FrameCount());
        co_await WaitScaled(2.0 / 60.0, out); // child routine: parent goes on after it
        out.push_back(engine::Time::FrameCount());
    }(open, frames));
    StepFrames(3);
    open = true;
    StepFrames(4);
    // The flag is set after frame 3, so the condition is first seen true in frame 4. The child
    // waits two frames and writes 6, and its parent goes on within that same frame.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{4, 6, 6}));
}

TEST_F(RoutineTest, RoutinesStopWhenTheirComponentIsDisabledOrDestroyed) {
    host.StartRoutine(WaitScaled(0.1, frames));
    host.SetEnabled(false);
    // Enabling the host again must not revive a routine that disabling has ended.
    host.SetEnabled(true);
    auto& other = scene().CreateObject("other").AddComponent<Host>();
    other.StartRoutine(WaitScaled(0.1, frames));
    other.Owner().Destroy();
    // A wait of 0.1 s takes 6 frames, so a surviving routine would have written its number long
    // before the 20th.
    StepFrames(20);
    EXPECT_TRUE(frames.empty());
    EXPECT_EQ(engine.GetScheduler().RunningCount(), 0u);
    EXPECT_FALSE(host.StartRoutine(WaitScaled(0.1, frames)) == engine::RoutineHandle{});
}

TEST_F(RoutineTest, StopByHandleAndSelfStopInsideTheRoutine) {
    auto handle = host.StartRoutine(WaitScaled(0.1, frames));
    host.StopRoutine(handle);
    engine::RoutineHandle self;
    // StartRoutine runs the routine up to its first wait before the handle is assigned. The
    // routine therefore takes the handle by reference and waits a frame before it uses it.
    self = host.StartRoutine(
        [](Host& h, engine::RoutineHandle& me, std::vector<std::int64_t>& out) -> engine::Routine {
            co_await engine::NextFrame{};
            h.StopRoutine(me);
            out.push_back(-1); // still finishes this step, as the stop takes effect at the next wait
            co_await engine::NextFrame{};
            out.push_back(-2);
        }(host, self, frames));
    StepFrames(20);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{-1}));
}

TEST_F(RoutineTest, DelayedCallsRunOnceAndCancelledOnesNever) {
    int ran = 0;
    int cancelledRan = 0;
    auto call = engine.GetScheduler().CallLater(0.5, [&] { ++ran; });
    auto cancelled = engine.GetScheduler().CallLater(0.5, [&] { ++cancelledRan; });
    cancelled.Cancel();
    auto& owner = scene().CreateObject("owner").AddComponent<Host>();
    int ownerRan = 0;
    owner.Invoke([&] { ++ownerRan; }, 0.2);
    owner.Owner().Destroy();
    EXPECT_TRUE(call.IsPending());
    StepFrames(29);
    EXPECT_EQ(ran, 0);
    // The call is due after 30 frames. Going on to frame 60 leaves room for a second run, which
    // would show if the call repeated.
    StepFrames(31);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(cancelledRan, 0);
    EXPECT_EQ(ownerRan, 0);
    EXPECT_FALSE(call.IsPending());
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndDropped) {
    host.StartRoutine([]() -> engine::Routine {
        co_await engine::NextFrame{};
        throw std::runtime_error("boom");
    }());
    // The first step resumes the routine into its throw. The exception must not come out of the
    // step, and the routine must leave the running count.
    StepFrames(2);
    EXPECT_EQ(engine.GetScheduler().RunningCount(), 0u);
}

// Stops its outer routine from a point where the outer frame is still on the stack:
// as a child after its first wait (resumed by the outer's ready check), or as a
// routine started by the outer, in its first step.
engine::Routine Inner(bool waitFirst, std::function<void()> stop, std::vector<std::string>& out) {
    if (waitFirst) {
        co_await engine::NextFrame{};
    }
    stop();
    out.push_back("inner went on");
    // A stop takes effect at a wait, so this one gives it a place to hold the child before control
    // could return to the outer routine.
    co_await engine::NextFrame{};
}

engine::Routine Outer(Host& h, bool asChild, std::function<void()> stop, std::vector<std::string>& out) {
    // This wait lets StartRoutine return and the test store the handle before a stop reads it.
    co_await engine::NextFrame{};
    if (asChild) {
        co_await Inner(true, std::move(stop), out);
    } else {
        h.StartRoutine(Inner(false, std::move(stop), out));
    }
    out.push_back("outer went on");
}

TEST_F(RoutineTest, StopFromInsideAChildOrANestedRoutineEndsTheOuterOneSafely) {
    engine::RoutineHandle outer;
    // The lambdas capture the handle by reference, so a single list serves each pass of the loops:
    // a stop reads the handle assigned in the current pass.
    const std::vector<std::pair<const char*, std::function<void()>>> stops = {
        {"by handle", [&] { host.StopRoutine(outer); }},
        {"all of the component", [&] { host.StopAllRoutines(); }},
        {"component disabled", [&] { host.SetEnabled(false); }},
        {"object deactivated", [&] { host.Owner().SetActive(false); }},
    };
    for (const bool asChild : {true, false}) {
        for (const auto& [name, stop] : stops) {
            SCOPED_TRACE(std::string(name) + (asChild ? " from a child" : " from a nested routine"));
            std::vector<std::string> out;
            outer = host.StartRoutine(Outer(host, asChild, stop, out));
            StepFrames(4);
            // A stop takes effect at the next wait: a starter finishes its current step.
            const std::vector<std::string> expected =
                asChild ? std::vector<std::string>{"inner went on"}
                        : std::vector<std::string>{"inner went on", "outer went on"};
            EXPECT_EQ(out, expected);
            EXPECT_FALSE(engine.GetScheduler().IsRunning(outer));
            // The stops leave the host disabled or its object inactive, and an inner routine may
            // still be waiting. This puts the host back in its starting state for the next case.
            host.StopAllRoutines();
            host.Owner().SetActive(true);
            host.SetEnabled(true);
        }
    }
}

TEST_F(RoutineTest, ThrowingWaitConditionIsLoggedAndDropped) {
    host.StartRoutine([](std::vector<std::int64_t>& out) -> engine::Routine {
        co_await engine::WaitUntil{[]() -> bool { throw std::runtime_error("bad condition"); }};
        out.push_back(engine::Time::FrameCount());
    }(frames));
    // The exception comes from the condition, not from the coroutine body, so it is thrown while
    // the wait is being checked. It must still stay inside the scheduler.
    EXPECT_NO_THROW(StepFrames(2));
    EXPECT_TRUE(frames.empty());
    EXPECT_EQ(engine.GetScheduler().RunningCount(), 0u);
}

} // namespace
