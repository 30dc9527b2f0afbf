/*
 * Runs the home screen's opening checks under a fixed clock and with triggers the test answers
 * itself. Activating mainMenu opens the screen, which blocks input, waits, releases input and then
 * asks its triggers in order. All of them passing makes it idle, while a refusal ends the run and
 * leaves it busy. The shared `log` records who was asked and in what order, and closing the screen
 * before the wait is over must release input without asking anyone.
 */
#include "shell/uitools/UI_HomeScreen.hpp"

#include "framework/variables/ProcessesVariable.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/ui/UiStateFixture.hpp"
#include "shell/uitools/AwaitableTriggers.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace shelltest {
namespace {

using ::testing::ElementsAre;

const platform::DateTime kNow(2026, 3, 14, 9, 30, 0);

// Overrides the clock so that the stored play date can be compared with an exact value.
class FixedTimeHomeScreen : public UI_HomeScreen {
public:
    using UI_HomeScreen::UI_HomeScreen;
    platform::DateTime GetDateTimeNow() const override { return kNow; }
};

// Answers when the test says so, and notes when it was asked.
class ManualTrigger : public IAwaitableTrigger {
public:
    ManualTrigger(std::vector<std::string>& log, std::string name) : _log(log), _name(std::move(name)) {}

    engine::Task<bool> CheckTrigger() override {
        _log.push_back(_name);
        // Each check gets a new source, as a completed one cannot be answered twice. A test must
        // therefore answer after the check has begun; a result set earlier would go to the source
        // replaced here.
        source = engine::TaskCompletionSource<bool>();
        return source.GetTask();
    }
    engine::TaskCompletionSource<bool> source;

private:
    // A reference to the test's own log, so that entries from several triggers end up in one
    // sequence.
    std::vector<std::string>& _log;
    std::string _name;
};

class UI_HomeScreenTest : public UiStateFixture {
protected:
    UI_HomeScreenTest() { blocked.OnEnable(); }

    UI_HomeScreen& MakeHome() {
        UIBehaviourSettings settings;
        settings.activeStates = {&mainMenu};
        View view = MakeView(
            "Home", std::move(settings), 0, {}, [&](View& made, UIBehaviourSettings s) -> UIBehaviour& {
                return made.root->AddComponent<FixedTimeHomeScreen>(
                    std::move(s),
                    UI_HomeScreenSettings{.lastPlayedDate = &lastPlayed, .globalInputBlocked = &blocked});
            });
        // The cast holds because the factory above always makes a FixedTimeHomeScreen.
        return static_cast<UI_HomeScreen&>(*view.behaviour);
    }

    // Logs on being called and returns a finished task, so such a trigger needs no answer from the
    // test.
    engine::Task<bool> Answer(const std::string& name, bool value) {
        log.push_back(name);
        return engine::CompletedTask(value);
    }

    // Counts the blocks held under the screen's own process name, which shows a double take or a
    // missing release.
    int Blocking() const { return blocked.Count(UI_HomeScreen::kCheckTriggersProcess); }

    // Past the opening's wait (no transition here) and a frame for the routine.
    void PastTheWait() { StepFrames(10); }

    ProcessesVariable blocked;
    DateTimeVariable lastPlayed{"last_played", platform::DateTime()};
    std::vector<std::string> log;
};

TEST_F(UI_HomeScreenTest, TriggersRunOneAfterTheOtherAndTheFirstRefusalEndsTheRun) {
    // Another state is made current first, so that activating mainMenu later is a real change that
    // opens the screen.
    game.Activate();
    UI_HomeScreen& home = MakeHome();
    ManualTrigger first(log, "first");
    home.Triggers().triggers.emplace_back(first);
    home.Triggers().triggers.push_back(
        AwaitableTrigger::FromPromise([this] { return Answer("second", false); }));
    home.Triggers().triggers.push_back(
        AwaitableTrigger::FromPromise([this] { return Answer("third", true); }));

    mainMenu.Activate();
    EXPECT_TRUE(home.IsBusy());
    PastTheWait();
    EXPECT_THAT(log, ElementsAre("first"));
    // Until this answer the second trigger has not been asked, which is how the test shows that
    // they do not run side by side.
    first.source.TrySetResult(true);
    PastTheWait();

    EXPECT_THAT(log, ElementsAre("first", "second"));
    EXPECT_TRUE(home.IsBusy());
    // The date is stored even though the run ended in a refusal.
    EXPECT_EQ(lastPlayed.Value(), kNow);
}

TEST_F(UI_HomeScreenTest, AllPassingMakesItIdleUntilItClosesAndABrokenTriggerDoesNotStopTheOthers) {
    game.Activate();
    UI_HomeScreen& home = MakeHome();
    home.Triggers().triggers.push_back(
        AwaitableTrigger::FromPromise([]() -> engine::Task<bool> { throw std::runtime_error("no data"); }));
    // Adds an entry that the test does not set up; the run has to get past it, as well as past the
    // throwing one, to reach "last".
    home.Triggers().AddElement();
    home.Triggers().triggers.push_back(
        AwaitableTrigger::FromPromise([this] { return Answer("last", true); }));

    mainMenu.Activate();
    PastTheWait();
    EXPECT_THAT(log, ElementsAre("last"));
    EXPECT_FALSE(home.IsBusy());

    // Closing turns the idle screen busy again.
    game.Activate();
    EXPECT_TRUE(home.IsBusy());
}

TEST_F(UI_HomeScreenTest, InputIsHeldFromTheOpeningUntilTheChecksBeginAndGivenBackWhenItClosesFirst) {
    game.Activate();
    UI_HomeScreen& home = MakeHome();
    ManualTrigger pending(log, "pending");
    home.Triggers().triggers.emplace_back(pending);

    mainMenu.Activate();
    EXPECT_EQ(Blocking(), 1);
    PastTheWait();
    // Input is free although the trigger is still unanswered: the block covers the wait, not the
    // checks.
    EXPECT_EQ(Blocking(), 0);
    EXPECT_THAT(log, ElementsAre("pending"));

    // Closed while its trigger still runs, then opened and closed again before the wait.
    game.Activate();
    // The second opening takes its own block, and closing before the wait ends has to give back
    // that one too.
    mainMenu.Activate();
    EXPECT_EQ(Blocking(), 1);
    game.Activate();
    EXPECT_EQ(Blocking(), 0);
    EXPECT_TRUE(blocked.IsEmpty());
    PastTheWait();
    // One entry, not two: the second opening was cancelled before it asked its trigger.
    EXPECT_THAT(log, ElementsAre("pending"));
    // The pending trigger was never answered, so no run finished and the date keeps its default.
    EXPECT_EQ(lastPlayed.Value(), platform::DateTime());
}

} // namespace
} // namespace shelltest
