/*
 * Runs a countdown on the engine fixture's stepped frames and checks its text, its change events
 * and the moment its finish callback fires. Tests start the shared timer, move time on, then
 * compare what it shows or how often it has finished. The countdown reaches 00:00:00 first and
 * finishes on a later tick, so a start of 2 seconds finishes on the third.
 */
#include "framework/variables/SimpleTimerVariable.hpp"

#include "support/EngineFixture.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Quarter-second frames add up to whole seconds exactly.
constexpr double kQuarter = 0.25;

class SimpleTimerVariableTest : public testsupport::EngineFixture {
protected:
    void Seconds(int count) { StepFrames(4 * count, kQuarter); }

    SimpleTimerVariable timer{"no_ads_timer", 0};
    int finished = 0;
};

TEST_F(SimpleTimerVariableTest, ShowsDaysOrAClockOfTheTimeLeft) {
    // 90'000 s is a day and an hour, yet shows 1 day because the rest is dropped; one second below
    // 86'400 switches to the clock. Each pass restarts the running timer, and an empty callback is
    // accepted.
    const struct {
        std::int64_t seconds;
        const char* text;
    } rows[] = {
        {90'000, "1 day"},    {172'800, "2 days"}, {86'400, "1 day"},
        {86'399, "23:59:59"}, {3'725, "01:02:05"}, {0, "00:00:00"},
    };
    for (const auto& row : rows) {
        timer.StartWithInitialTime(row.seconds, {});
        EXPECT_EQ(timer.DisplayValue(), row.text) << row.seconds;
    }
    EXPECT_EQ(timer.Value(), 0) << "the stored value is not the countdown";
}

TEST_F(SimpleTimerVariableTest, TicksEverySecondAndFinishesOnceWhenTimeIsUp) {
    int labels = 0;
    timer.OnDisplayValueChanged().Add([&labels] { ++labels; });
    timer.StartWithInitialTime(2, [this] { ++finished; });
    EXPECT_EQ(labels, 1);
    EXPECT_EQ(timer.DisplayValue(), "00:00:02");

    Seconds(1);
    EXPECT_EQ(timer.DisplayValue(), "00:00:01");
    Seconds(1);
    EXPECT_EQ(timer.DisplayValue(), "00:00:00");
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(labels, 3);

    Seconds(1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(labels, 3) << "the finishing tick leaves the text";
    EXPECT_FALSE(timer.IsRunning());
    Seconds(3);
    EXPECT_EQ(finished, 1);
}

TEST_F(SimpleTimerVariableTest, ACountdownRestartedFromItsFinishCallbackKeepsRunning) {
    std::function<void()> restart = [&] {
        ++finished;
        if (finished < 3) {
            timer.StartWithInitialTime(1, restart);
        }
    };
    timer.StartWithInitialTime(1, restart);

    Seconds(2);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_EQ(timer.DisplayValue(), "00:00:01");
    Seconds(2);
    EXPECT_EQ(finished, 2);
    Seconds(2);
    EXPECT_EQ(finished, 3);
    EXPECT_FALSE(timer.IsRunning());
}

TEST_F(SimpleTimerVariableTest, CountsFromTheExactStartNotTheWholeSecondBeforeIt) {
    // Puts the start at 0.75 s, so the end is at 2.75 s; counted from 0 s instead, the timer would
    // already be overdue at 2.75 s and finish too early.
    Step(0.75);
    timer.StartWithInitialTime(2, [this] { ++finished; });
    Seconds(2); // 2.75 s: no time left, none overdue
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(timer.DisplayValue(), "00:00:00");
    Seconds(1);
    EXPECT_EQ(finished, 1);
}

TEST_F(SimpleTimerVariableTest, AnExpiredStartFinishesNextFrameNeverInsideTheStart) {
    std::function<void()> restart = [&] {
        ++finished;
        if (finished < 3) {
            timer.StartWithInitialTime(-5, restart);
        }
    };
    timer.StartWithInitialTime(-5, restart);
    EXPECT_EQ(finished, 0);
    for (int frame = 1; frame <= 4; ++frame) {
        Step();
        // Each restart from inside the callback waits for the next frame, giving 1, 2, 3; the
        // third call starts nothing, so frame 4 stays at 3.
        EXPECT_EQ(finished, std::min(frame, 3));
    }
}

TEST_F(SimpleTimerVariableTest, StoppingEndsTheCountdownSilently) {
    timer.StartWithInitialTime(1, [this] { ++finished; });
    timer.StopTimer();
    Seconds(3);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(timer.DisplayValue(), "00:00:01");
}

} // namespace
