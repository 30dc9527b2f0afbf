/*
 * Checks what happens on returning from a game to the main menu: input is held at first, then the
 * menu's triggers are asked in turn. Each test trigger records its name when asked and stays
 * pending until the test completes its source, so the test decides when the next one may run.
 */
#include "AppFlowFixture.hpp"
#include "shell/MainMenuScreen.hpp"
#include "shell/uitools/AwaitableTriggers.hpp"

#include <deque>
#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

using Kestrion::Tallyworks::UI::MainMenuScreen;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kHomeButton = "Game Canvas/Top Elements/Home Button";
constexpr const char* kContinueButton = "Main Menu/Content/Continue/Continue Button";

class HomeTriggersFlowTest : public apptest::AppFlowFixture {
protected:
    // A trigger of a later feature, plugged in as the composition does, answering when the
    // test completes its source.
    engine::TaskCompletionSource<bool>& AddTrigger(const std::string& name) {
        // A deque keeps references to its elements valid when more are added at the end; the
        // lambda and the caller both hold one.
        engine::TaskCompletionSource<bool>& source = sources.emplace_back();
        engine.FindObjectOfType<MainMenuScreen>()->Triggers().triggers.push_back(
            AwaitableTrigger::FromPromise([this, name, &source] {
                asked.push_back(name);
                return source.GetTask();
            }));
        return source;
    }
    // Input counts as held while at least one entry blocks it.
    bool InputHeld() { return !root->MenuScreens().globalInputBlocked.IsEmpty(); }

    std::deque<engine::TaskCompletionSource<bool>> sources;
    std::vector<std::string> asked;
};

TEST_F(HomeTriggersFlowTest, BackOnTheMenuItsTriggersRunOneAfterTheOther) {
    StartNewGame();
    auto& first = AddTrigger("first");
    auto& second = AddTrigger("second");
    auto& menu = *engine.FindObjectOfType<MainMenuScreen>();

    Click(kHomeButton);
    engine.Step(apptest::kFrame);
    EXPECT_TRUE(InputHeld()) << "no press reaches the menu before its checks begin";
    StepFor(1.0);
    EXPECT_FALSE(InputHeld());
    EXPECT_THAT(asked, ElementsAre("first"));
    EXPECT_TRUE(menu.IsBusy());

    // The second trigger is asked only after the first answers, and the menu stays busy until both
    // have.
    first.TrySetResult(true);
    StepFor(0.1);
    EXPECT_THAT(asked, ElementsAre("first", "second"));
    second.TrySetResult(true);
    StepFor(0.1);
    EXPECT_FALSE(menu.IsBusy());
}

TEST_F(HomeTriggersFlowTest, LeavingTheMenuBeforeItsChecksGivesInputBack) {
    StartNewGame();
    // The source is never completed, because this trigger must not even be asked.
    AddTrigger("reward");

    Click(kHomeButton);
    engine.Step(apptest::kFrame);
    ASSERT_TRUE(InputHeld());
    Click(kContinueButton);
    StepFor(1.0);

    EXPECT_FALSE(InputHeld());
    EXPECT_THAT(asked, IsEmpty());
    EXPECT_EQ(Current(), &root->Shell().game);
}

} // namespace
