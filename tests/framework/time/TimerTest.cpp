/*
 * Counts timers down on a clock that the tests step by hand and compares the lines they log. UTC
 * is derived from the engine's manual clock, so frames and wall time move together. A single
 * TimeUpdater ticks the listed timers once per second, and its routine runs only while there is
 * one to tick. Setting the times already lists a timer, while Start also logs an update at once.
 * The last test leaves the timers and checks the game clock, which is UTC plus an offset variable.
 */
#include "engine/SceneObject.hpp"
#include "framework/Dispatcher.hpp"
#include "framework/time/TimeController.hpp"
#include "framework/time/TimeOffsetVariable.hpp"
#include "framework/time/TimeUpdater.hpp"
#include "framework/time/TimerWithOffsetVariable.hpp"
#include "framework/utils/DateTimeExtensions.hpp"
#include "platform/PlatformContext.hpp"
#include "support/EngineFixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using platform::DateTime;
using platform::TimeSpan;
using ::testing::ElementsAre;

// The wall clock moves with the engine's manual clock, from a fixed UTC start.
class TimerTest : public testsupport::EngineFixture {
protected:
    // The platform hooks of the run (the clock a test sets).
    platform::PlatformContext platformContext;

    // A quarter is exact in binary, so four frames add up to one second without rounding.
    static constexpr double kQuarter = 0.25;

    void SetUp() override {
        // Set before anything asks for the time. The manual clock counts seconds, and the cast
        // drops any fraction of a tick.
        platform::SetClockForTesting([this] {
            return kStart + TimeSpan(static_cast<std::int64_t>(clock.Now() * TimeSpan::TicksPerSecond));
        });
        persistent().CreateObject("Dispatcher").AddComponent<Dispatcher>();
        // This scene brings its own updater, which the scene change test needs as a rival to the
        // running one.
        engine.RegisterScene(1, "Next", [](engine::Scene& next) {
            next.CreateObject("Placed Time Updater").AddComponent<TimeUpdater>();
        });
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // Removed last, so whatever runs in the base teardown still reads this clock and not the
        // real one.
        platform::SetClockForTesting({});
    }

    engine::Scene& persistent() { return engine.PersistentScene(); }
    static std::int64_t Now() { return DateTimeExtensions::ToTimestamp(DateTime::UtcNow()); }
    void Seconds(int count) { StepFrames(4 * count, kQuarter); }

    // Logs "update <seconds left>" and "expired".
    static void Record(TimerWithOffsetVariable& counted, std::vector<std::string>& lines) {
        // The handlers keep references, so the timer and the list must live as long as the timer
        // can still tick.
        counted.OnUpdate().Add([&counted, &lines] {
            lines.push_back("update " + std::to_string(static_cast<std::int64_t>(
                                            counted.GetRemainingTime().TotalSeconds())));
        });
        counted.OnExpired().Add([&lines] { lines.emplace_back("expired"); });
    }

    inline static const DateTime kStart{2024, 3, 1, 12, 0, 0, 0, platform::DateTimeKind::Utc};
    TimerWithOffsetVariable timer{"PlayerData_NoAdsTimer"};
    std::vector<std::string> log;
};

TEST_F(TimerTest, CountsDownOncePerSecondAndExpiresOnce) {
    Record(timer, log);
    timer.SetStartAndEndTime(Now(), Now() + 3);
    EXPECT_THAT(log, ::testing::IsEmpty()) << "no tick before the first second";
    timer.Start();
    EXPECT_THAT(log, ElementsAre("update 3"));

    // The ticks at seconds 1 to 3 log 2, 1 and 0, the last together with the expiry. Seconds 4 and
    // 5 add nothing.
    Seconds(5);
    EXPECT_THAT(log, ElementsAre("update 3", "update 2", "update 1", "update 0", "expired"));
    EXPECT_TRUE(timer.Expired());
    // 1709294400 is kStart as a Unix timestamp, and the end is three seconds later.
    EXPECT_EQ(
        timer.Serialized_Save(),
        R"({"startTimestamp":1709294400,"endTimestamp":1709294403,"timeOffset":{"d":0,"h":0,"m":0,"s":0}})");
}

TEST_F(TimerTest, AnOffsetOfADayMovesTheTimersNowAndExpiresItOnce) {
    Record(timer, log);
    timer.SetStartAndEndTime(Now(), Now() + 5 * 3600);
    Seconds(1);
    log.clear();

    // Five hours are 18000 seconds and one has passed, so 17999 are left. A day ahead makes that
    // 17999 - 86400 = -68401, logged at once without a frame.
    timer.SetTimeOffset({1, 0, 0, 0});
    EXPECT_EQ(timer.Now(), DateTime::UtcNow() + TimeSpan::FromDays(1));
    EXPECT_THAT(log, ElementsAre("update -68401", "expired"));

    timer.SetTimeOffset({2, 0, 0, 0});
    EXPECT_THAT(log, ElementsAre("update -68401", "expired")) << "an expired timer is not announced again";
}

TEST_F(TimerTest, TheRoutineRunsOnlyWhileSomeTimerIsListedAndRestartsAFullSecondLater) {
    Record(timer, log);
    timer.SetStartAndEndTime(Now(), Now() + 100);
    Seconds(2);
    EXPECT_EQ(log.size(), 2U);
    // Taken while the routine runs. With the only timer stopped it ends by the next frame, hence
    // one less.
    const std::size_t routines = engine.GetScheduler().RunningCount();

    timer.Stop();
    Step(kQuarter);
    EXPECT_EQ(engine.GetScheduler().RunningCount(), routines - 1);

    Step(0.5);
    log.clear();
    // The timer starts again 2.75 seconds in, and the logged 98 counts whole seconds passed. The
    // next tick comes four quarter frames later, at 3.75, and not at the full second 3.
    timer.Start();
    StepFrames(3, kQuarter);
    EXPECT_THAT(log, ElementsAre("update 98")) << "only the update from Start";
    Step(kQuarter);
    EXPECT_THAT(log, ElementsAre("update 98", "update 97"));
}

TEST_F(TimerTest, ATimerExpiringInAPassDoesNotMakeTheNextOneMissItsTick) {
    TimerWithOffsetVariable second{"second"};
    std::vector<std::string> secondLog;
    Record(timer, log);
    Record(second, secondLog);
    timer.SetStartAndEndTime(Now(), Now() + 1);
    second.SetStartAndEndTime(Now(), Now() + 10);

    // The first timer expires in the tick at second 1 and leaves the list during that pass. The
    // second must still get its turn in it, which the 9 shows.
    Seconds(2);
    EXPECT_THAT(log, ElementsAre("update 0", "expired"));
    EXPECT_THAT(secondLog, ElementsAre("update 9", "update 8"));
}

TEST_F(TimerTest, TicksOncePerSecondAcrossASceneChange) {
    Record(timer, log);
    timer.SetStartAndEndTime(Now(), Now() + 100);
    Seconds(1);
    engine.LoadScene(1);
    // Brings the new scene up, and with it the second updater.
    Step(kQuarter);
    // Owners start their timers again when their scene comes up.
    timer.Initialize();
    timer.Start();
    log.clear();

    // Twelve quarter frames are three seconds. Two updaters at work would log more than three
    // lines.
    StepFrames(12, kQuarter);
    EXPECT_EQ(log.size(), 3U);
    EXPECT_EQ(engine.FindObjectsOfType<TimeUpdater>().size(), 1U) << "the placed copy removed itself";
    ASSERT_NE(TimeUpdater::Instance(), nullptr);
    // The survivor is the updater from before the change, as the one in the scene is named "Placed
    // Time Updater".
    EXPECT_EQ(TimeUpdater::Instance()->Owner().Name(), "Time Updater");
}

TEST_F(TimerTest, ARemovedTimerLeavesTheUpdater) {
    {
        // Destroyed at the end of this block while still listed, so its destructor has to take it
        // off the updater.
        TimerWithOffsetVariable shortLived{"short"};
        shortLived.SetStartAndEndTime(Now(), Now() + 10);
        EXPECT_TRUE(TimeUpdater::Instance()->IsSubscribed(shortLived));
    }
    Seconds(2); // would tick a dead timer
    // With no timer left the routine has ended as well.
    EXPECT_EQ(engine.GetScheduler().RunningCount(), 0U);
}

TEST_F(TimerTest, RemainingTimeIsExactFarFromTheEnd) {
    // An end at timestamp 0 lies the whole current timestamp in the past.
    timer.SetStartAndEndTime(0, 0);
    EXPECT_EQ(timer.GetRemainingTime().TotalSeconds(), -1709294400.0);
    // The span is 3,153,600,000 seconds, more than a signed 32-bit number holds. The LL keeps the
    // multiplication itself in 64 bits.
    timer.SetStartAndEndTime(Now(), Now() + 100LL * 365 * 86400);
    EXPECT_EQ(timer.GetRemainingTime().TotalSeconds(), 100.0 * 365 * 86400) << "beyond 32 bits";
}

TEST_F(TimerTest, TheGameClockIsUtcPlusTheDebugOffset) {
    TimeOffsetVariable offset{"PlayerData_TimeOffset", TimerOffset{}};
    offset.OnEnable();
    EXPECT_EQ(TimeController::Now(), DateTime::UtcNow()) << "no controller yet: plain UTC";

    TimeController controller(offset);
    controller.OnEnable();
    // The fields are days, hours, minutes and seconds, so this is two hours.
    offset.SetValue({0, 2, 0, 0});
    EXPECT_EQ(TimeController::Now(), DateTime::UtcNow()) << "the write is told next frame";
    Step(kQuarter);
    EXPECT_EQ(TimeController::Now(), DateTime::UtcNow() + TimeSpan::FromHours(2));
    EXPECT_EQ(offset.Now(), DateTime::UtcNow() + TimeSpan::FromHours(2));
    EXPECT_EQ(offset.Serialized_Save(), R"({"d":0,"h":2,"m":0,"s":0})");

    // Without an active controller the game clock falls back to plain UTC, although the variable
    // still holds its two hours.
    controller.OnDisable();
    EXPECT_EQ(TimeController::Now(), DateTime::UtcNow());
    TimeController reloaded(offset);
    // No write follows, so the controller has to read the offset itself when it is enabled and
    // cannot wait for a change to be told.
    reloaded.OnEnable();
    EXPECT_EQ(TimeController::Now(), DateTime::UtcNow() + TimeSpan::FromHours(2))
        << "an offset loaded before the controller came up counts at once";
    reloaded.OnDisable();
    offset.OnDisable();
}

} // namespace
