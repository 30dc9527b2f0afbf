/*
 * Lets time pass on different screens and checks which seconds reach the four time counters. Time
 * is added in whole steps, and only while the current state is a listed one, no ad shows, the
 * application is in the foreground and the component is enabled. Leaving the listed states, an ad
 * and a pause each drop the step begun, and the next one starts from zero. Most tests set the
 * conditions first, then call Play and compare the four counters together.
 */
#include "progression/UpdateGameplayTimePassedVariable.hpp"

#include "ProgressionFixture.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/ui/UIState.hpp"
#include "shell/ui/UIStatePopup.hpp"
#include "shell/ui/UISystem.hpp"
#include "support/LogCapture.hpp"
#include "support/LogChannels.hpp"

#include <array>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using Kestrion::Tallyworks::Utils::UpdateGameplayTimePassedVariable;

class GameplayTimeTest : public progressiontest::ProgressionFixture {
protected:
    // The counter as it is woken, on the game screen, with 10 s steps.
    UpdateGameplayTimePassedVariable& MakeCounter(int updateInterval = 10) {
        // Called by each test and not by the fixture's constructor, so that a test can set
        // variables or add a listener before the counter wakes. Only game and gameOver are listed;
        // mainMenu and the settings popup are the states that do not count.
        counter =
            &scene()
                 .CreateObject("GameplayTime")
                 .AddComponent<UpdateGameplayTimePassedVariable>(
                     UpdateGameplayTimePassedVariable::Settings{&ui,
                                                                updateInterval,
                                                                &runTime,
                                                                &gameTime,
                                                                &rateMeTime,
                                                                &statsVariables.currentXPLevelTimePassed,
                                                                &displayingAd,
                                                                {&game, &gameOver}});
        return *counter;
    }

    // Run, game, rate-me and level seconds.
    std::array<int, 4> Times() const {
        return {runTime.Value(), gameTime.Value(), rateMeTime.Value(),
                statsVariables.currentXPLevelTimePassed.Value()};
    }
    static std::array<int, 4> All(int seconds) { return {seconds, seconds, seconds, seconds}; }

    // The flag's change is heard in the next frame, as in the game.
    void SetDisplayingAd(bool showing) {
        displayingAd.SetValue(showing);
        Step();
    }

    // Declared before the states, which hold its address: it is built before them and destroyed
    // after them.
    UISystem ui;
    UIState mainMenu{"MainMenu", &ui};
    UIState game{"Game", &ui};
    UIState gameOver{"GameOver", &ui};
    UIStatePopup settings{"Settings", &ui};
    IntVariable runTime{"GameplayTimePassed", 0};
    IntVariable gameTime{"PlayerData_CurrentGameTimePassed", 0};
    IntVariable rateMeTime{"PlayerData_RateMeTimePassed", 0};
    BoolVariable displayingAd{"DisplayingAd", false};
    UpdateGameplayTimePassedVariable* counter = nullptr;
};

TEST_F(GameplayTimeTest, CountsWholeStepsInListedStatesOnly) {
    MakeCounter();
    game.Activate();
    Play(25);
    EXPECT_EQ(Times(), All(20)) << "the half step is not counted";

    settings.Activate();
    Play(30);
    EXPECT_EQ(Times(), All(20));
    EXPECT_FALSE(counter->IsCounting());

    gameOver.Activate();
    // The 5 s played before the popup opened are lost. Had they been kept, the step would have
    // ended after 5 s here and the counters would already read 30.
    Play(9.9);
    EXPECT_EQ(Times(), All(20)) << "a fresh step begins on the way back";
    Play(0.1);
    EXPECT_EQ(Times(), All(30));

    game.Activate();
    Play(10);
    EXPECT_EQ(Times(), All(40)) << "a move between listed states keeps the step running";
}

// A listener heard before the counter may change the state again while a change is being
// announced (a popup that closes opens the empty popup): the counter hears the newer state
// first and the older one after it, and must follow the newer.
TEST_F(GameplayTimeTest, AStateChangedWhileTheLastOneIsAnnouncedIsTheOneThatCounts) {
    struct Case {
        UIStateBase* announced;
        UIStateBase* changedTo;
        bool counts;
    };
    for (const Case& c : {Case{&game, &settings, false}, Case{&settings, &game, true}}) {
        // The first round ends on settings, which the second round announces. Going through
        // mainMenu makes that a change of state again.
        mainMenu.Activate();
        const engine::Callback<void(UIStateBase*, bool)> redirect = [&c](UIStateBase* state, bool) {
            if (state == c.announced) {
                c.changedTo->Activate();
            }
        };
        ui.onStateChanged().Add(redirect);
        // Made after redirect is added, so that redirect hears each change first and its nested
        // Activate reaches the counter before the outer announcement does.
        UpdateGameplayTimePassedVariable& made = MakeCounter();
        c.announced->Activate();
        ui.onStateChanged().Remove(redirect);
        EXPECT_EQ(ui.CurrentState(), c.changedTo);
        EXPECT_EQ(made.IsCounting(), c.counts) << c.announced->Name();
        // Each round needs a counter of its own. Without this the first would still listen beside
        // the second. The fixture's counter pointer must not be used again until MakeCounter sets
        // it.
        made.Owner().Destroy();
        Step();
    }
}

TEST_F(GameplayTimeTest, AnAdStopsTheCountAndDropsTheStepBegun) {
    MakeCounter();
    game.Activate();
    Play(9);
    SetDisplayingAd(true);
    Play(30);
    EXPECT_EQ(Times(), All(0));

    SetDisplayingAd(false);
    // With the 9 s from before the ad, the step would be complete after 1 s. That 9.9 s add
    // nothing shows that the ad dropped it and did not merely hold it.
    Play(9.9);
    EXPECT_EQ(Times(), All(0));
    Play(0.1);
    EXPECT_EQ(Times(), All(10));
}

TEST_F(GameplayTimeTest, AListedStateDuringAnAdWaitsForTheAdToEnd) {
    MakeCounter();
    SetDisplayingAd(true);
    game.Activate();
    Play(20);
    EXPECT_FALSE(counter->IsCounting());

    // No state change follows the ad, so the count can only start from the state remembered while
    // the ad was showing.
    SetDisplayingAd(false);
    EXPECT_TRUE(counter->IsCounting());
    Play(10);
    EXPECT_EQ(Times(), All(10));
}

TEST_F(GameplayTimeTest, TheBackgroundStopsTheCountAndTheForegroundRestartsIt) {
    MakeCounter();
    game.Activate();
    Play(5);
    engine.SetApplicationPaused(true);
    Play(20);
    engine.SetApplicationPaused(false);
    // The same proof as for the ad: 5 s from before the pause and 9.9 s after it would make a step
    // if they were joined.
    Play(9.9);
    EXPECT_EQ(Times(), All(0));
    Play(0.1);
    EXPECT_EQ(Times(), All(10));
}

TEST_F(GameplayTimeTest, AResumeBeforeAnyStateWasReportedCountsNothing) {
    MakeCounter();
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    EXPECT_FALSE(counter->IsCounting());
    Play(20);
    EXPECT_EQ(Times(), All(0));
}

// A switch-off stops every routine of the component; the remembered state picks the count
// up again when it is switched back on.
TEST_F(GameplayTimeTest, SwitchedBackOnItCountsAgainForTheRememberedState) {
    MakeCounter();
    game.Activate();
    counter->SetEnabled(false);
    Play(20);
    EXPECT_EQ(Times(), All(0));
    counter->SetEnabled(true);
    Play(10);
    EXPECT_EQ(Times(), All(10));
}

TEST_F(GameplayTimeTest, WakingZeroesTheRunAndLowersTheAdFlagOnly) {
    // Each counter gets a value of its own, so the result tells which were zeroed: only runTime
    // falls, from 40 to 0.
    gameTime.SetValue(50);
    rateMeTime.SetValue(60);
    statsVariables.currentXPLevelTimePassed.SetValue(70);
    runTime.SetValue(40);
    displayingAd.SetValue(true);
    MakeCounter();
    EXPECT_EQ(Times(), (std::array<int, 4>{0, 50, 60, 70}));
    EXPECT_FALSE(displayingAd.Value());

    // Clears the game and rate-me times. The level's 70 s stay, as they belong to the level and
    // are zeroed by ResetXPData.
    counter->ResetCurrentGameTimePassed();
    EXPECT_EQ(Times(), (std::array<int, 4>{0, 0, 0, 70}));
}

TEST_F(GameplayTimeTest, AnIntervalBelowOneSecondCountsInSecondsAndIsLogged) {
    OpenLogChannels channels{{"Core"}, LogLevel::Warn};
    LogCapture log;
    MakeCounter(0);
    ASSERT_FALSE(log.TakeLines().empty());
    game.Activate();
    // An interval of 0 is taken as 1, so 3 s make three steps.
    Play(3);
    EXPECT_EQ(Times(), All(3));
}

TEST_F(GameplayTimeTest, RefusesMissingWiring) {
    // The null stands where MakeCounter passes &rateMeTime.
    UpdateGameplayTimePassedVariable::Settings wiring{&ui,     10,       &runTime,      &gameTime,
                                                      nullptr, &runTime, &displayingAd, {}};
    EXPECT_THROW(UpdateGameplayTimePassedVariable{wiring}, std::invalid_argument);
}

} // namespace
