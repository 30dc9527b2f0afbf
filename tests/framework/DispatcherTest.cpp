/*
 * Checks how work reaches the main thread through the two dispatchers. Tests post actions or
 * routines, sometimes from another thread, and then step the engine, because queued work runs
 * during a frame and not at the call. A shared list of strings records what ran and in which
 * order. Further tests cover failing actions, back key signals, posts made before a dispatcher
 * exists and survival across a scene change.
 */
#include "framework/Dispatcher.hpp"

#include "engine/MainThread.hpp"
#include "framework/LoggersDispatcher.hpp"
#include "support/EngineFixture.hpp"
#include "support/LogCapture.hpp"
#include "support/LogChannels.hpp"

#include <atomic>
#include <chrono>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using ::testing::ElementsAre;

class DispatcherTest : public testsupport::EngineFixture {
protected:
    void SetUp() override { dispatcher = &scene().CreateObject("Dispatcher").AddComponent<Dispatcher>(); }

    Dispatcher* dispatcher = nullptr;
    std::vector<std::string> calls;
};

TEST_F(DispatcherTest, EveryActionPostedByAWorkerRunsOnceOnTheMainThread) {
    constexpr int kActions = 10'000;
    std::vector<int> runs(kActions, 0);
    std::atomic<bool> offMain{false};
    std::atomic<bool> posted{false};
    std::atomic<bool> looping{false};
    std::thread worker([&] {
        // Holds the posts back until the main thread is about to step, so that posting and running
        // overlap.
        while (!looping) {
            std::this_thread::yield();
        }
        for (int i = 0; i < kActions; ++i) {
            if (i % 100 == 0) {
                std::this_thread::yield(); // spreads the posts over several frames
            }
            // The counters are plain ints with no lock, which is sound only while the actions run
            // on one thread; offMain records a breach of that.
            dispatcher->RunOnMain([&runs, &offMain, i] {
                offMain = offMain || !engine::IsMainThread();
                ++runs[i];
            });
        }
        posted = true;
    });

    // Frames run while the worker posts; the wall-clock bound only guards a hung worker.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    looping = true;
    while (!posted && std::chrono::steady_clock::now() < deadline) {
        Step();
    }
    worker.join();
    // Runs what was posted after the loop's last frame. Joining first ensures nothing more can
    // arrive.
    Step();
    // A lost action leaves 0 and a repeated one 2, so counting the ones catches both.
    EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), kActions);
    EXPECT_FALSE(offMain);
}

TEST_F(DispatcherTest, AFailingActionDoesNotStopTheOthers) {
    dispatcher->RunOnMain([this] { calls.emplace_back("first"); });
    dispatcher->RunOnMain([] { throw std::runtime_error("broken"); });
    dispatcher->RunOnMain([this] { calls.emplace_back("third"); });
    // The channel and the capture must be in place before the frame that logs the failure.
    OpenLogChannels channels{{"Core"}, LogLevel::Warn};
    LogCapture log;
    Step();
    EXPECT_THAT(calls, ElementsAre("first", "third"));
    EXPECT_THAT(log.TakeLines(), ElementsAre(ErrorLine("[CORE] [Dispatcher] queued action failed: broken")));
}

TEST_F(DispatcherTest, ActionsTheMainThreadQueuesWhileTheQueueRunsJoinTheSameFrame) {
    // The inner action is queued while the outer one runs, and a single step must run both.
    dispatcher->RunOnMain([this] {
        calls.emplace_back("outer");
        dispatcher->RunOnMain([this] { calls.emplace_back("inner"); });
    });
    Step();
    EXPECT_THAT(calls, ElementsAre("outer", "inner"));
}

TEST_F(DispatcherTest, EnqueuedRoutinesStartOnTheDispatcher) {
    // The list is passed as an argument, not captured: a coroutine lambda's captures live in the
    // temporary closure, which is gone before the routine first runs.
    dispatcher->Enqueue([](std::vector<std::string>& log) -> engine::Routine {
        log.emplace_back("started");
        co_await engine::NextFrame{};
        log.emplace_back("resumed");
    }(calls));
    EXPECT_TRUE(calls.empty());
    Step();
    EXPECT_THAT(calls, ElementsAre("started"));
    Step();
    EXPECT_THAT(calls, ElementsAre("started", "resumed"));
}

TEST_F(DispatcherTest, TheBackKeyIsSignalledOncePerFrameWhetherForwardedOrLeftInTheEngine) {
    int backs = 0;
    dispatcher->SetOnBackPressed([&backs] { ++backs; });
    // A frame without any key comes first; a false signal here would spoil the count below.
    Step();
    engine.Pointer().PushBackKey();
    Step();
    EXPECT_EQ(backs, 1);

    dispatcher->RaiseBackKey();
    Step();
    EXPECT_EQ(backs, 2);

    // Three presses from both sources within one frame merge into one signal. The second step
    // shows that none is carried over.
    engine.Pointer().PushBackKey();
    engine.Pointer().PushBackKey();
    dispatcher->RaiseBackKey();
    Step();
    Step();
    EXPECT_EQ(backs, 3);
}

TEST_F(DispatcherTest, ActionsWaitForADispatcherWhenThereIsNoneYet) {
    // Destruction takes effect during the step, hence the frame before the check.
    dispatcher->Owner().Destroy();
    Step();
    ASSERT_EQ(Dispatcher::Instance(), nullptr);

    Dispatcher::RunOnMainWhenAvailable([this] { calls.emplace_back("told"); });
    StepFrames(3);
    // With no dispatcher the action is held, neither run nor dropped; the one created next picks
    // it up.
    EXPECT_TRUE(calls.empty());
    scene().CreateObject("Dispatcher").AddComponent<Dispatcher>();
    StepFrames(3);
    EXPECT_THAT(calls, ElementsAre("told"));
}

class LoggersDispatcherTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        engine.RegisterScene(1, "Next", [](engine::Scene&) {});
    }
};

TEST_F(LoggersDispatcherTest, RunsLinesPostedBeforeItExistedAndSurvivesSceneChanges) {
    std::vector<std::string> lines;
    // Joining at once makes sure the line is posted before any instance is created.
    std::thread([&lines] { LoggersDispatcher::RunOnMain([&lines] { lines.emplace_back("early"); }); }).join();
    Step();
    EXPECT_TRUE(lines.empty());

    LoggersDispatcher::EnsureInstanceExists();
    LoggersDispatcher* kept = LoggersDispatcher::CreateInstance();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Owner().Name(), "LoggersDispatcher");
    Step();
    EXPECT_THAT(lines, ElementsAre("early"));

    engine.LoadScene(1);
    Step();
    // The same pointer after the load means the object was carried over, not replaced by a new
    // one.
    EXPECT_EQ(LoggersDispatcher::Instance(), kept);
    LoggersDispatcher::RunOnMain([&lines] { lines.emplace_back("later"); });
    Step();
    EXPECT_THAT(lines, ElementsAre("early", "later"));
}

} // namespace
