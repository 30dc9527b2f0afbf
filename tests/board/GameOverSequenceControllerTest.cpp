/*
 * Runs GameOverSequenceController over the board fixture with real screen and popup states, while
 * lambdas stand in for the rewarded ad. A test sets balances, calls a button handler, then steps
 * time forward and looks at the current state. Handlers work in two stages: popups close and
 * records are written during the call, and the follow-up screen or hammer request waits for
 * kDelay. The ad lambda stores its three outcome callbacks, so a test decides how the ad ends by
 * calling one of them.
 */
#include "BoardControllerFixture.hpp"
#include "framework/resources/Resource_HardCurrency.hpp"
#include "framework/resources/Resource_SoftCurrency.hpp"
#include "shell/ui/UIState.hpp"
#include "shell/ui/UIStatePopup.hpp"
#include "shell/ui/UISystem.hpp"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace boardcontrollertest {
namespace {

using Kestrion::Tallyworks::Board::GameOverSequenceController;

// Read from the controller so the timing checks follow when the delay changes.
constexpr double kDelay = GameOverSequenceController::kScreenChangeDelay;
// The fixture wires no power-ups, so a hammer request that the board accepts shows up as
// this complaint of the power-up controller; a refused one leaves no trace.
constexpr const char* kHammerRequested = "Check the powerUps dictionary";

// The real sequence over the board fixture; the board's own game-over call goes to the
// fixture's fake, so each test starts the sequence itself.
class GameOverSequenceControllerTest : public BoardControllerFixture {
protected:
    void SetUp() override {
        BoardControllerFixture::SetUp();
        hammer.SetHardCurrency(&diamonds);
        hammer.SetCost(&hammerCost);
        ui.SetEmptyPopup(&emptyPopup);
        // Gives the screen system a starting state, which the tests see as "Game" until the
        // sequence replaces it.
        game.Activate();
        costText = &scene().CreateObject("HammerCost");
        amountText = &scene().CreateObject("HammerAmount");
        sequence = &scene()
                        .CreateObject("GameOverSequence")
                        .AddComponent<GameOverSequenceController>(GameOverSequenceController::SceneReferences{
                            .boardController = controller,
                            .uiSystem = &ui,
                            .isRewardedAdReady = [this] { return adReady; },
                            .attemptShowRewardedAd =
                                [this](std::string_view placement, engine::Callback<void()> onRewarded,
                                       engine::Callback<void()> onNotRewarded,
                                       engine::Callback<void()> onNotLoaded) {
                                    // The placement arrives as a view, so it is copied into a
                                    // string that outlasts the call.
                                    shownPlacement = std::string(placement);
                                    rewarded = onRewarded;
                                    notRewarded = onNotRewarded;
                                    notLoaded = onNotLoaded;
                                },
                            .outOfMovesWatchAdState = &watchAdState,
                            .outOfMovesUseHammerState = &useHammerState,
                            .outOfMovesAreYouSureState = &areYouSureState,
                            .gameOverStatsState = &statsState,
                            .usePowerUpState = &usePowerUpState,
                            .adSource = "out_of_moves",
                            .hammer = &hammer,
                            .hammerCostText = costText,
                            .hammerAmountText = amountText,
                            .currentScore = &score,
                            .periodBestScores = {.bestDay = &bestDay,
                                                 .bestWeek = &bestWeek,
                                                 .bestMonth = &bestMonth,
                                                 .bestYear = &bestYear,
                                                 .lastGameOverTime = &lastGameOverTime}});
        // The sequence is meant to start from a finished game, and tests check that this state
        // lasts until the delay has passed.
        controller->SetGameState(GameState::GameOver);
        // Discards what setup logged, so that HammerRequests counts from the start of the test.
        log.TakeLines();
    }

    // The popup queue is shared by the whole process: a test leaves it empty.
    void TearDown() override {
        if (popups->HasScreensInQueue()) {
            popups->TryToShowNextScreen([] {});
            popups->endSequence();
        }
        BoardControllerFixture::TearDown();
    }

    UIStateBase* Current() const { return ui.CurrentState(); }
    // The empty popup is the resting value of the popup slot, so having it there counts as nothing
    // open.
    bool PopupOpen() const { return ui.GetLastPopup() != &emptyPopup; }
    // Taking the lines also uses them up: each call counts the requests made since the previous
    // one, not since the start of the test.
    int HammerRequests() {
        const std::vector<LoggedLine> lines = log.TakeLines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const LoggedLine& line) {
            return line.text.find(kHammerRequested) != std::string::npos;
        }));
    }
    // The step is still waiting just before the delay and has run just after it.
    void ExpectAfterDelay(UIStateBase* expected) {
        // The two steps add up to kDelay + 0.01, so the change must fall within 0.01 of the delay
        // on either side. The expected state must not already be current when this is called.
        Step(kDelay - 0.01);
        EXPECT_NE(Current(), expected);
        Step(0.02);
        EXPECT_EQ(Current(), expected);
    }
    // Nothing affordable and no ad: the sequence goes straight to the statistics.
    void MakeNothingAffordable() {
        hammer.SetValue(platform::ObscuredInt(0));
        // One diamond short of the price, 19 against 20, which checks the boundary rather than an
        // empty purse.
        diamonds.SetValue(platform::ObscuredInt(hammerCost.Value() - 1));
        adReady = false;
    }

    Resource_HardCurrency diamonds{"diamonds", 0, "DIAMONDS"};
    Resource_SoftCurrency hammer{"hammers", 0, "HAMMERS"};
    IntVariable hammerCost{"hammer_cost", 20};
    BigIntegerVariable bestDay{"best_day", platform::BigInteger(0)};
    BigIntegerVariable bestWeek{"best_week", platform::BigInteger(0)};
    BigIntegerVariable bestMonth{"best_month", platform::BigInteger(0)};
    BigIntegerVariable bestYear{"best_year", platform::BigInteger(0)};
    DateTimeVariable lastGameOverTime{"last_game_over_time", platform::DateTime::MinValue};

    // Declared before the states that hold its address, so it is built before them and destroyed
    // after them.
    UISystem ui;
    UIState game{"Game", &ui};
    UIStatePopup emptyPopup{"EmptyPopup", &ui};
    UIStatePopup watchAdState{"OutOfMovesWatchAd", &ui};
    UIStatePopup useHammerState{"OutOfMovesUseHammer", &ui};
    UIStatePopup areYouSureState{"OutOfMovesAreYouSure", &ui};
    UIState statsState{"GameOverStats", &ui};
    UIState usePowerUpState{"UsePowerUp", &ui};

    // Read through a lambda at the moment the controller asks, so tests can change it after setup.
    bool adReady = false;
    std::string shownPlacement;
    engine::Callback<void()> rewarded;
    engine::Callback<void()> notRewarded;
    engine::Callback<void()> notLoaded;

    engine::SceneObject* costText = nullptr;
    engine::SceneObject* amountText = nullptr;
    GameOverSequenceController* sequence = nullptr;
};

// Turns a state into its name, with "none" for null, so that failed comparisons are readable.
std::string NameOf(const UIStateBase* state) {
    return state != nullptr ? state->Name() : "none";
}

TEST_F(GameOverSequenceControllerTest, TheFirstScreenFollowsTheBalancesAndTheAd) {
    struct Case {
        const char* name;
        int hammers;
        int diamondBalance;
        bool ad;
        // A screen reached through the closing popups waits for them; the others show at once.
        bool delayed;
        std::string screen;
    };
    // The first two rows have an ad ready as well, so they show that a hammer offer wins over the
    // ad. The middle rows differ by a single diamond: 20 buys a hammer and 19 does not.
    const Case cases[] = {
        {"owned hammer", 2, 0, true, true, "OutOfMovesUseHammer"},
        {"diamonds for one", 0, 20, true, true, "OutOfMovesUseHammer"},
        {"too few diamonds, ad ready", 0, 19, true, false, "OutOfMovesWatchAd"},
        {"nothing", 0, 19, false, false, "GameOverStats"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Returns to the game screen, so that the previous row's result cannot satisfy this one.
        game.Activate();
        hammer.SetValue(platform::ObscuredInt(c.hammers));
        diamonds.SetValue(platform::ObscuredInt(c.diamondBalance));
        adReady = c.ad;
        sequence->ShowGameOverSequence();
        if (c.delayed) {
            EXPECT_EQ(NameOf(Current()), "Game");
            Step(kDelay - 0.01);
            EXPECT_EQ(NameOf(Current()), "Game");
            Step(0.02);
        }
        EXPECT_EQ(NameOf(Current()), c.screen);
        // Runs well on after the result to catch a leftover delayed step that would swap the
        // screen again.
        StepFrames(30);
        EXPECT_EQ(NameOf(Current()), c.screen) << "no second screen follows";
    }
}

TEST_F(GameOverSequenceControllerTest, TheUseHammerScreenShowsThePriceOrTheOwnedAmount) {
    for (const int owned : {0, 3}) {
        SCOPED_TRACE(owned);
        hammer.SetValue(platform::ObscuredInt(owned));
        // With no hammer owned, 100 diamonds cover the price of 20, so both passes lead to the
        // hammer offer and differ just in which text is shown.
        diamonds.SetValue(platform::ObscuredInt(100));
        sequence->ShowGameOverSequence();
        EXPECT_EQ(costText->ActiveSelf(), owned == 0);
        EXPECT_EQ(amountText->ActiveSelf(), owned > 0);
        // Lets the delayed screen appear before the next pass starts another sequence.
        StepFrames(30);
    }
}

TEST_F(GameOverSequenceControllerTest, TheDirectRoadLeavesTheRecordsAlone) {
    MakeNothingAffordable();
    // A non-zero score against empty records would show up at once if this road saved anything.
    // OnGoToGameOver, by contrast, does save it.
    score.SetValue(platform::ObscuredBigInteger(500));
    sequence->ShowGameOverSequence();
    StepFrames(30);
    EXPECT_EQ(NameOf(Current()), "GameOverStats");
    EXPECT_EQ(bestDay.Value(), 0);
    EXPECT_EQ(bestYear.Value(), 0);
    EXPECT_EQ(lastGameOverTime.Value(), platform::DateTime::MinValue);
}

TEST_F(GameOverSequenceControllerTest, UsingTheHammerClosesThePopupsThenReturnsToPlayAndRequestsIt) {
    // Opens a popup first, since otherwise the check that popups close would pass without the
    // handler doing anything.
    watchAdState.Activate();
    sequence->OnUseHammerPressed();
    EXPECT_FALSE(PopupOpen()) << "popups close at once";
    Step(kDelay - 0.01);
    // Until the delay is over the board stays in its game-over state and has not been asked for a
    // hammer.
    EXPECT_EQ(controller->GameState(), GameState::GameOver);
    EXPECT_EQ(HammerRequests(), 0);
    Step(0.02);
    EXPECT_EQ(HammerRequests(), 1);
    EXPECT_EQ(controller->GameState(), GameState::ReadyForInput);
    EXPECT_EQ(NameOf(Current()), "UsePowerUp");
}

TEST_F(GameOverSequenceControllerTest, QueuedPopupsShowFirstAndTheHammerRequestIsRefused) {
    // The queued popup takes the board to ShowingPopups instead of ReadyForInput, and in that
    // state the hammer request is refused. The power-up screen opens all the same.
    popups->AddScreenToQueue(ScreenType::BlockAdded, 5);
    sequence->OnUseHammerPressed();
    StepFrames(60);
    EXPECT_EQ(controller->GameState(), GameState::ShowingPopups);
    EXPECT_EQ(HammerRequests(), 0);
    EXPECT_EQ(NameOf(Current()), "UsePowerUp");

    // Once the popups are done the player can pick a power-up from the bar.
    ASSERT_TRUE(popups->endSequence);
    popups->endSequence();
    EXPECT_EQ(controller->GameState(), GameState::ReadyForInput);
}

TEST_F(GameOverSequenceControllerTest, ARepeatedPressRunsItsStepOnce) {
    sequence->OnUseHammerPressed();
    Step(0.1);
    sequence->OnUseHammerPressed();
    // This reaches 0.05 past the first press's deadline but is still 0.05 short of the second's,
    // which started 0.1 later. No request at this point proves that the second press restarted the
    // wait.
    Step(kDelay - 0.05);
    EXPECT_EQ(HammerRequests(), 0) << "the first press was replaced";
    StepFrames(60);
    EXPECT_EQ(HammerRequests(), 1);

    // A different button pressed while the popups close wins as well.
    game.Activate();
    sequence->OnGoToAreYouSure();
    sequence->OnAreYouSureNoPressed();
    MakeNothingAffordable();
    StepFrames(60);
    EXPECT_EQ(NameOf(Current()), "GameOverStats");
    // Checking the list of states, not just the current one, shows that the replaced step never
    // opened its screen even briefly.
    EXPECT_THAT(ui.States(), ::testing::Not(::testing::Contains(&areYouSureState)));
}

TEST_F(GameOverSequenceControllerTest, ARewardedAdAwardsAHammerThatIsUsedAtOnce) {
    hammer.SetValue(platform::ObscuredInt(0));
    sequence->OnWatchAdPressed();
    EXPECT_EQ(shownPlacement, "out_of_moves");
    // The hammer is credited during the callback, while its use waits for the delay like any other
    // follow-up step.
    rewarded();
    EXPECT_EQ(hammer.Balance(), 1);
    ExpectAfterDelay(&usePowerUpState);
    EXPECT_EQ(HammerRequests(), 1);
}

TEST_F(GameOverSequenceControllerTest, AnAdWithoutRewardGivesUpWithTheRecordsUpdated) {
    // Covers both ways an ad can end without a reward: it was shown but not rewarded, or it never
    // loaded.
    for (const bool loaded : {true, false}) {
        SCOPED_TRACE(loaded);
        // Clearing the record, together with a different score in each pass, means that each
        // outcome has to write the record itself.
        bestDay.SetValue(platform::BigInteger(0));
        watchAdState.Activate();
        score.SetValue(platform::ObscuredBigInteger(loaded ? 300 : 400));
        sequence->OnWatchAdPressed();
        (loaded ? notRewarded : notLoaded)();
        EXPECT_FALSE(PopupOpen());
        EXPECT_EQ(bestDay.Value(), loaded ? 300 : 400) << "recorded before the screen";
        ExpectAfterDelay(&statsState);
        EXPECT_EQ(hammer.Balance(), 0);
    }
}

TEST_F(GameOverSequenceControllerTest, AnAdOutcomeAfterTheSequenceIsGoneDoesNothing) {
    sequence->OnWatchAdPressed();
    // The test still holds the ad callbacks after the controller's object is destroyed. The step
    // that follows gives the destruction a frame to take effect before they are called.
    engine::Destroy(sequence->Owner());
    Step();
    rewarded();
    notLoaded();
    StepFrames(30);
    EXPECT_EQ(hammer.Balance(), 0);
    EXPECT_EQ(bestDay.Value(), 0);
}

TEST_F(GameOverSequenceControllerTest, DecliningAsksAgainAndNoChoosesTheOfferAgain) {
    hammer.SetValue(platform::ObscuredInt(1));
    useHammerState.Activate();
    sequence->OnGoToAreYouSure();
    EXPECT_FALSE(PopupOpen());
    ExpectAfterDelay(&areYouSureState);

    // The hammer went meanwhile: the offer is chosen from what the player has now.
    hammer.SetValue(platform::ObscuredInt(0));
    adReady = true;
    sequence->OnAreYouSureNoPressed();
    EXPECT_FALSE(PopupOpen());
    ExpectAfterDelay(&watchAdState);
}

TEST_F(GameOverSequenceControllerTest, GivingUpRecordsTheBestsThenShowsTheStatistics) {
    score.SetValue(platform::ObscuredBigInteger(1234));
    sequence->OnGoToGameOver();
    // All four records start at zero, so the score beats each of them. They are checked before
    // time moves, because saving must not wait for the screen change.
    for (BigIntegerVariable* record : {&bestDay, &bestWeek, &bestMonth, &bestYear}) {
        EXPECT_EQ(record->Value(), 1234);
    }
    EXPECT_NE(lastGameOverTime.Value(), platform::DateTime::MinValue);
    ExpectAfterDelay(&statsState);
}

TEST_F(GameOverSequenceControllerTest, ResetProgressEndsTheGameInProgress) {
    // Both values start away from their reset state, so the checks below cannot pass unless
    // ResetProgress changes them.
    gameInProgress.SetValue(true);
    score.SetValue(platform::ObscuredBigInteger(77));
    sequence->ResetProgress();
    EXPECT_FALSE(gameInProgress.Value());
    EXPECT_EQ(score.Value().Value(), 0);
}

} // namespace
} // namespace boardcontrollertest
