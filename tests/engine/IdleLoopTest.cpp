#include "engine/Component.hpp"
#include "engine/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "support/EngineFixture.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using engine::Engine;

// The real-clock loop on the manual clock: its waits are recorded and pass the clock
// on; an input scheduled for a moment ends a wait that may end on input at that moment.
class IdleLoop : public testsupport::EngineFixture {
protected:
    struct Wait {
        double seconds = 0.0;
        bool wakeOnInput = false;
    };

    // Runs the loop until the clock reaches `seconds`.
    void RunUntil(double seconds) {
        engine.Run(
            [&] {
                frameTimes.push_back(clock.Now());
                if (clock.Now() >= seconds - 1e-9) {
                    engine.RequestQuit();
                }
            },
            [&](double wait, bool wakeOnInput) {
                waits.push_back({wait, wakeOnInput});
                if (wakeOnInput && inputAt && clock.Now() + wait >= *inputAt) {
                    clock.Set(*inputAt);
                    engine.Pointer().Push({engine::input::PointerEvent::Kind::Move, {10, 10}});
                    inputAt.reset();
                    return;
                }
                clock.Advance(wait);
            });
    }

    std::vector<double> frameTimes;
    std::vector<Wait> waits;
    std::optional<double> inputAt;
};

TEST_F(IdleLoop, NothingToDoSleepsInLongWaitsThatInputMayEnd) {
    RunUntil(2.0);
    // After the first frame (whose start-up work asks for the next at the frame rate).
    ASSERT_GE(waits.size(), 8u);
    for (std::size_t i = 1; i < waits.size(); ++i) {
        EXPECT_DOUBLE_EQ(waits[i].seconds, Engine::kIdleFrameSeconds) << "wait " << i;
        EXPECT_TRUE(waits[i].wakeOnInput);
    }
    EXPECT_LE(frameTimes.size(), 10u);
}

TEST_F(IdleLoop, InputWakesTheLoopAtOnceAndItsFrameAsksForTheNextAtTheFrameRate) {
    inputAt = 0.6;
    RunUntil(1.0);
    std::size_t woken = 0;
    while (woken < frameTimes.size() && frameTimes[woken] < 0.6) {
        ++woken;
    }
    ASSERT_LT(woken, frameTimes.size());
    EXPECT_DOUBLE_EQ(frameTimes[woken], 0.6);
    // The wait after the input's frame keeps the frame rate and does not end on input.
    const Wait& after = waits[woken];
    EXPECT_NEAR(after.seconds, 1.0 / 60.0, 1e-9);
    EXPECT_FALSE(after.wakeOnInput);
}

// Notes the times its routine and its delayed call ran, where they outlive it (the
// loop's quit tears the scene down).
class Waiter : public engine::Component {
public:
    struct Times {
        double routine = -1.0;
        double call = -1.0;
    };
    explicit Waiter(Times& times) : _times(times) {}
    void Start() override {
        StartRoutine(WaitAWhile());
        engine::Engine::Current()->GetScheduler().CallLater(
            1.1, [&times = _times] { times.call = engine::Engine::Current()->RealtimeSinceStartup(); });
    }

private:
    engine::Routine WaitAWhile() {
        co_await engine::WaitForSeconds{0.6};
        _times.routine = engine::Engine::Current()->RealtimeSinceStartup();
    }
    Times& _times;
};

TEST_F(IdleLoop, WakesForTheNextRoutineAndDelayedCallAtTheirTime) {
    Waiter::Times times;
    scene().CreateObject("waiter").AddComponent<Waiter>(times);
    RunUntil(1.5);
    EXPECT_NEAR(times.routine, 0.6, 1e-6);
    EXPECT_NEAR(times.call, 1.1, 1e-6);
    for (const Wait& wait : waits) {
        EXPECT_LE(wait.seconds, Engine::kIdleFrameSeconds + 1e-12);
    }
}

TEST_F(IdleLoop, ScaledWaitsFollowTheTimeScale) {
    engine.SetTimeScale(0.5);
    Waiter::Times times;
    scene().CreateObject("waiter").AddComponent<Waiter>(times);
    RunUntil(2.5);
    EXPECT_NEAR(times.routine, 1.2, 1e-6);
    EXPECT_NEAR(times.call, 2.2, 1e-6);
}

TEST_F(IdleLoop, PlayingTweenKeepsTheFrameRateUntilItEnds) {
    float value = 0.0f;
    engine::tween::Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f);
    RunUntil(1.5);
    std::size_t firstIdle = 0;
    while (firstIdle < waits.size() && !waits[firstIdle].wakeOnInput) {
        EXPECT_NEAR(waits[firstIdle].seconds, 1.0 / 60.0, 1e-9);
        ++firstIdle;
    }
    EXPECT_FLOAT_EQ(value, 1.0f);
    // About 0.5 s of frames at 60 a second, then idle.
    EXPECT_NEAR(static_cast<double>(firstIdle), 31.0, 3.0);
    ASSERT_LT(firstIdle, waits.size());
    EXPECT_DOUBLE_EQ(waits.back().seconds, Engine::kIdleFrameSeconds);
}

TEST_F(IdleLoop, FrameThatAsksForTheNextGetsItAtTheFrameRate) {
    int asks = 3;
    engine.Hooks(engine::FramePhase::Render).Add([&] {
        if (asks > 0) {
            --asks;
            engine.RequestNextFrame();
        }
    });
    RunUntil(1.0);
    ASSERT_GE(waits.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(waits[i].wakeOnInput) << "wait " << i;
    }
    EXPECT_TRUE(waits[3].wakeOnInput);
}

} // namespace
