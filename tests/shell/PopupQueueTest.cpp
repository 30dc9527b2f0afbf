/*
 * Tests the queue that shows shell popups one at a time: entries go in by type and value, are
 * ordered by priority, and open after a delay once the previous popup has closed. The fixture ties
 * screen types to popup states, gives each state a view that records its openings, and builds
 * controllers on shared counters and a shared event. A typical test queues entries, starts a
 * sequence with a completion callback, steps frames past the delay, closes popups with the back
 * action, then compares the recorded openings, the counter and the callback count. The queue
 * outlives a controller, so the fixture empties it whenever it makes one. Two tests use real popup
 * classes instead of recorders.
 */
#include "framework/events/EventAsset.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/AdsAreBackPopup.hpp"
#include "shell/DisplayAnimatedBlocksController.hpp"
#include "shell/QueueablePopupsController.hpp"
#include "shell/QueueableScreen.hpp"
#include "ui/UiStateFixture.hpp"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace shelltest {
namespace {

using Kestrion::Tallyworks::UI::AdsAreBackPopup;
using Kestrion::Tallyworks::UI::DisplayAnimatedBlocksController;
using Kestrion::Tallyworks::UI::DisplayAnimatedBlocksSettings;
using Kestrion::Tallyworks::UI::QueueablePopupsController;
using Kestrion::Tallyworks::UI::QueueablePopupsSettings;
using Kestrion::Tallyworks::UI::QueueableScreen;
using Kestrion::Tallyworks::UI::QueuedScreenDetails;
using Kestrion::Tallyworks::UI::ScreenDetails;
using Kestrion::Tallyworks::UI::ScreenType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Notes every opening as "state:value", the value being the one it was configured with.
class RecordingScreen : public QueueableScreen {
public:
    RecordingScreen(UIBehaviourSettings settings, std::vector<std::string>& opened)
        : QueueableScreen(std::move(settings)), _opened(opened) {}
    // Only stores the value; OnOpened reads it later, so the controller has to configure a screen
    // before opening its state for the right number to be recorded.
    void ConfigureScreen(int powerOfTwoValue) override { _value = powerOfTwoValue; }
    // Needs at least one active state. AddScreen passes exactly one, so front() is the state this
    // screen belongs to.
    void OnOpened() override {
        QueueableScreen::OnOpened();
        _opened.push_back(GetActiveStates().front()->Name() + ":" + std::to_string(_value));
    }

private:
    // Refers to the fixture's list, shared by the recording screens, so the entries stand in
    // opening order across different popups.
    std::vector<std::string>& _opened;
    // Shows up in the record when a screen opens without being configured: "LevelUp:-1" would not
    // match an expected "LevelUp:4".
    int _value = -1;
};

// About 18 frames at 1/60 s each. The tests look at 17 frames (0.283 s) and at 19 (0.317 s), a
// frame to either side, so float rounding at the boundary cannot decide the result. A new value
// needs new frame counts here and in WaitForNextScreen.
constexpr float kDelay = 0.3f;

class PopupQueueTest : public UiStateFixture {
protected:
    PopupQueueTest() {
        // Gives the UI a state beneath the popups. The history check after a full sequence expects
        // just this one to be left.
        mainMenu.Activate();
        // NewBlockUnlocked is left out because the controller shows it through one of the two
        // BlockUnlocked variants. Support and AdsAreBack have no screen here either, which the
        // test of a type without a screen relies on. The ad unlock has to stay first, since
        // another test reaches its view as views.front().
        for (auto& [type, state] : std::vector<std::pair<ScreenType, UIStatePopup*>>{
                 {ScreenType::BlockUnlockedAdAvailable, &unlockAd},
                 {ScreenType::BlockUnlockedNoAd, &unlockNoAd},
                 {ScreenType::BlockAdded, &blockAdded},
                 {ScreenType::BlockRemoved, &blockRemoved},
                 {ScreenType::LevelUp, &levelUp},
                 {ScreenType::RateMe, &rateMe},
                 {ScreenType::StarterPack, &starterPack}}) {
            screens.push_back({type, state, &AddScreen(*state)});
        }
    }

    // Builds a view whose behaviour is a RecordingScreen active in the given state alone. The
    // factory lambda creates that component, which makes the downcast at the end valid.
    QueueableScreen& AddScreen(UIStateBase& state) {
        UIBehaviourSettings settings;
        settings.activeStates = {&state};
        View view = MakeView(state.Name(), std::move(settings), 10, {},
                             [this](View& made, UIBehaviourSettings s) -> UIBehaviour& {
                                 return made.root->AddComponent<RecordingScreen>(std::move(s), opened);
                             });
        // Kept so that a test can get at the view's scene object, for instance to deactivate it.
        views.push_back(view);
        return static_cast<QueueableScreen&>(*view.behaviour);
    }

    // Builds the controller from `settings` with the fixture's UI and screens filled in.
    QueueablePopupsController& MakeController(QueueablePopupsSettings settings = {}) {
        // The assignments from here to the delay overwrite whatever the caller put in those
        // fields. Conditions, switches and a non-empty screen list pass through untouched.
        settings.uiSystem = &ui;
        settings.emptyPopup = &emptyPopup;
        settings.screensInQueue = &screensInQueue;
        settings.currentUnlockedBlock = &currentUnlockedBlock;
        settings.triggerAdsAreBackPopup = &triggerAdsAreBack;
        settings.showScreenDelay = kDelay;
        // A test with a popup of its own passes its own list, and the recording screens are then
        // not registered with the controller.
        if (settings.screens.empty()) {
            settings.screens = screens;
        }
        // The scene object holds the component, so the returned reference is good until a test
        // destroys its owner.
        auto& made =
            scene().CreateObject("Popups").AddComponent<QueueablePopupsController>(std::move(settings));
        // The queue outlives every controller: each test starts from an empty one.
        made.Reset();
        return made;
    }

    // Lets the delay before the next popup run out.
    void WaitForNextScreen() { StepFrames(19); }
    // The popup on screen closes the way its close button does.
    void CloseShownPopup() {
        // The frame stepped afterwards lets the controller notice the closing. One frame is far
        // below the 18 of the delay, so the next popup is not open yet when this returns.
        ui.OnBack();
        Step();
    }
    // Shows everything, closing each popup as it opens.
    void RunSequence(QueueablePopupsController& popups) {
        // An empty callback starts a sequence that reports its end to nobody; the loop asks
        // IsShowingScreens instead.
        popups.TryToShowNextScreen({});
        // The limit of 20 rounds turns a sequence that does not end into a failed expectation in
        // the calling test rather than an endless loop.
        for (int guard = 0; guard < 20 && popups.IsShowingScreens(); ++guard) {
            WaitForNextScreen();
            // The wait may have ended the sequence or left no popup in focus. Going back in either
            // case would act on a state that is not a queued popup.
            if (popups.IsShowingScreens() && ui.IsFocusedStatePopup()) {
                CloseShownPopup();
            }
        }
    }

    // The names given to these states are the ones that appear before the colon in the recorded
    // openings.
    UIStatePopup unlockAd{"UnlockAd", &ui};
    UIStatePopup unlockNoAd{"UnlockNoAd", &ui};
    UIStatePopup blockAdded{"BlockAdded", &ui};
    UIStatePopup blockRemoved{"BlockRemoved", &ui};
    UIStatePopup levelUp{"LevelUp", &ui};
    UIStatePopup rateMe{"RateMe", &ui};
    UIStatePopup starterPack{"StarterPack", &ui};
    // Written by the controller, read by the tests: the number of waiting entries plus the popup
    // on screen.
    IntVariable screensInQueue{"screens_in_queue", 0};
    IntVariable currentUnlockedBlock{"current_unlocked_block", 0};
    SimpleEvent triggerAdsAreBack;
    std::vector<ScreenDetails> screens;
    std::vector<View> views;
    std::vector<std::string> opened;
};

TEST(PopupQueuePriorityTest, EachTypeHasItsPriority) {
    // The last row casts a number outside the named types, which has to fall back to priority 0
    // like the two BlockUnlocked variants.
    const std::vector<std::pair<ScreenType, int>> table = {
        {ScreenType::NewBlockUnlocked, 90}, {ScreenType::BlockAdded, 70},
        {ScreenType::BlockRemoved, 60},     {ScreenType::RateMe, 50},
        {ScreenType::Support, 40},          {ScreenType::LevelUp, 80},
        {ScreenType::StarterPack, 10},      {ScreenType::BlockUnlockedAdAvailable, 0},
        {ScreenType::BlockUnlockedNoAd, 0}, {ScreenType::AdsAreBack, 10},
        {static_cast<ScreenType>(42), 0}};
    for (const auto& [type, priority] : table) {
        EXPECT_EQ(QueueablePopupsController::GetPriorityForScreen(type), priority) << static_cast<int>(type);
    }
}

// AdsAreBack and StarterPack share priority 10 and keep the order they came in, as do the two
// BlockAdded entries with 3 and 4. The value plays no part in sorting: LevelUp with 4 still goes
// before BlockAdded with 4 because 80 is above 70.
TEST_F(PopupQueueTest, QueueKeepsPriorityOrderAndArrivalOrderAmongEquals) {
    auto& popups = MakeController();
    popups.AddScreenToQueue(ScreenType::AdsAreBack, 0);
    popups.AddScreenToQueue(ScreenType::LevelUp, 4);
    popups.AddScreenToQueue(ScreenType::NewBlockUnlocked, 9);
    popups.AddScreenToQueue(ScreenType::BlockAdded, 3);
    popups.AddScreenToQueue(ScreenType::StarterPack, 0);
    popups.AddScreenToQueue(ScreenType::BlockRemoved, 1);
    popups.AddScreenToQueue(ScreenType::BlockAdded, 4);

    EXPECT_THAT(popups.QueuedScreens(), ElementsAre(QueuedScreenDetails{ScreenType::NewBlockUnlocked, 9},
                                                    QueuedScreenDetails{ScreenType::LevelUp, 4},
                                                    QueuedScreenDetails{ScreenType::BlockAdded, 3},
                                                    QueuedScreenDetails{ScreenType::BlockAdded, 4},
                                                    QueuedScreenDetails{ScreenType::BlockRemoved, 1},
                                                    QueuedScreenDetails{ScreenType::AdsAreBack, 0},
                                                    QueuedScreenDetails{ScreenType::StarterPack, 0}));
    // The entry carries the priority that GetPriorityForScreen gives for its type.
    EXPECT_EQ(popups.QueuedScreens().front().Priority, 90);
    EXPECT_EQ(screensInQueue.Value(), 7);
    // A static count, reached without an instance, so it sees the queue that controllers share.
    EXPECT_EQ(QueueablePopupsController::ScreensInQueue(), 7u);
}

TEST_F(PopupQueueTest, ShowsOneAtATimeByPriorityAfterTheDelayThenClearsThePopups) {
    auto& popups = MakeController();
    popups.AddScreenToQueue(ScreenType::LevelUp, 4);
    popups.AddScreenToQueue(ScreenType::NewBlockUnlocked, 9);
    popups.AddScreenToQueue(ScreenType::BlockAdded, 3);
    int finished = 0;
    popups.TryToShowNextScreen([&] { ++finished; });

    // 17 frames are about 0.283 s, just short of the delay; the two frames after that pass it.
    StepFrames(17);
    EXPECT_THAT(opened, IsEmpty());
    StepFrames(2);
    // With no ad source configured, the unlock resolves to the variant without an ad and keeps its
    // value 9.
    EXPECT_THAT(opened, ElementsAre("UnlockNoAd:9"));
    EXPECT_EQ(currentUnlockedBlock.Value(), 9);

    CloseShownPopup();
    // Between two popups the empty popup holds the place, so the UI does not fall back to the main
    // menu while entries wait.
    EXPECT_EQ(ui.CurrentState(), &emptyPopup);
    // Three were queued; the closed one no longer counts, and two still wait.
    EXPECT_EQ(screensInQueue.Value(), 2);
    WaitForNextScreen();
    EXPECT_THAT(opened, ElementsAre("UnlockNoAd:9", "LevelUp:4"));
    CloseShownPopup();
    WaitForNextScreen();
    // The last popup is open and the queue is empty, yet the callback waits for the closing.
    EXPECT_EQ(finished, 0);
    // Ends the sequence within the one frame that CloseShownPopup steps, without another delay.
    CloseShownPopup();

    EXPECT_THAT(opened, ElementsAre("UnlockNoAd:9", "LevelUp:4", "BlockAdded:3"));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(popups.IsShowingScreens());
    EXPECT_EQ(screensInQueue.Value(), 0);
    // Neither the shown popups nor the empty popup may stay in the history, or going back later
    // would lead into them.
    EXPECT_EQ(History(), (std::vector<UIStateBase*>{&mainMenu}));
}

// The delay runs even when nothing is queued, so a caller gets its callback later and not from
// inside TryToShowNextScreen.
TEST_F(PopupQueueTest, EmptyQueueEndsAfterTheDelayWithoutOpening) {
    auto& popups = MakeController();
    int finished = 0;
    popups.TryToShowNextScreen([&] { ++finished; });
    StepFrames(17);
    EXPECT_EQ(finished, 0);
    StepFrames(2);
    EXPECT_EQ(finished, 1);
    EXPECT_THAT(opened, IsEmpty());
}

TEST_F(PopupQueueTest, UnlockShowsTheAdVariantWhenAnAdIsReadyOrFaked) {
    BoolVariable fakeAds{"fake_ads", false};
    struct Case {
        bool adReady;
        bool fake;
        const char* expected;
    };
    // Either a ready ad or the fake switch is enough for the ad variant; with both off the plain
    // one opens. The value 6 reaches the screen in each case.
    for (const Case& c : {Case{true, false, "UnlockAd:6"}, Case{false, true, "UnlockAd:6"},
                          Case{false, false, "UnlockNoAd:6"}}) {
        opened.clear();
        fakeAds.SetValue(c.fake);
        QueueablePopupsSettings settings;
        settings.isRewardedAdReady = [&c] { return c.adReady; };
        settings.fakeRewardedAds = &fakeAds;
        auto& popups = MakeController(std::move(settings));
        popups.AddScreenToQueue(ScreenType::NewBlockUnlocked, 6);
        RunSequence(popups);
        EXPECT_THAT(opened, ElementsAre(c.expected)) << c.adReady << c.fake;
        // The controllers share the queue, the event and the UI, so the old one is destroyed and a
        // frame stepped before the next case makes another.
        popups.Owner().Destroy();
        Step();
    }
}

// Two unlocks in one sequence bring a single RateMe and a single StarterPack. Their priorities, 50
// and 10, put them behind BlockRemoved with 60, and both are configured with 0.
TEST_F(PopupQueueTest, UnlocksBringRateMeOncePerLifetimeAndTheStarterPackOncePerSequence) {
    QueueablePopupsSettings settings;
    settings.showRateMeCondition = [] { return true; };
    settings.canShowStarterPackPopup = [] { return true; };
    auto& popups = MakeController(std::move(settings));
    popups.AddScreenToQueue(ScreenType::NewBlockUnlocked, 9);
    popups.AddScreenToQueue(ScreenType::NewBlockUnlocked, 10);
    popups.AddScreenToQueue(ScreenType::BlockRemoved, 1);

    RunSequence(popups);
    EXPECT_THAT(opened,
                ElementsAre("UnlockNoAd:9", "UnlockNoAd:10", "BlockRemoved:1", "RateMe:0", "StarterPack:0"));
    EXPECT_EQ(currentUnlockedBlock.Value(), 10);
    EXPECT_EQ(screensInQueue.Value(), 0);

    opened.clear();
    // Same controller, new sequence: RateMe stays away although its condition still returns true,
    // while the starter pack is offered again.
    popups.AddScreenToQueue(ScreenType::NewBlockUnlocked, 11);
    RunSequence(popups);
    EXPECT_THAT(opened, ElementsAre("UnlockNoAd:11", "StarterPack:0"));
}

TEST_F(PopupQueueTest, CounterHoldsQueuedEntriesPlusTheShownPopupAcrossAReset) {
    auto& popups = MakeController();
    popups.AddScreenToQueue(ScreenType::BlockAdded, 3);
    popups.AddScreenToQueue(ScreenType::BlockAdded, 4);
    popups.AddScreenToQueue(ScreenType::LevelUp, 2);
    // Nothing is on screen here, so a reset takes the counter from 3 straight to 0.
    popups.Reset();
    EXPECT_EQ(screensInQueue.Value(), 0);
    EXPECT_FALSE(popups.HasScreensInQueue());

    popups.AddScreenToQueue(ScreenType::BlockAdded, 3);
    popups.AddScreenToQueue(ScreenType::BlockAdded, 4);
    int finished = 0;
    popups.TryToShowNextScreen([&] { ++finished; });
    WaitForNextScreen();
    ASSERT_THAT(opened, ElementsAre("BlockAdded:3"));
    // One entry waits and one popup is open, a count of 2. The reset drops the waiting entry and
    // leaves the open popup, so 1 remains.
    popups.Reset();
    EXPECT_EQ(screensInQueue.Value(), 1);

    // The reset did not cancel the running sequence: closing the popup brings the counter to 0 and
    // still runs the callback, while the dropped BlockAdded with 4 does not open.
    CloseShownPopup();
    WaitForNextScreen();
    EXPECT_THAT(opened, ElementsAre("BlockAdded:3"));
    EXPECT_EQ(screensInQueue.Value(), 0);
    EXPECT_EQ(finished, 1);
}

// Support with priority 40 comes up before AdsAreBack with 10. Having no screen, it is removed and
// the sequence finishes at once, leaving the second entry queued for a later sequence.
TEST_F(PopupQueueTest, TypeWithoutAScreenIsDiscardedAndEndsTheSequence) {
    auto& popups = MakeController();
    popups.AddScreenToQueue(ScreenType::Support, 0);
    popups.AddScreenToQueue(ScreenType::AdsAreBack, 0);
    int finished = 0;
    popups.TryToShowNextScreen([&] { ++finished; });
    WaitForNextScreen();

    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(popups.IsShowingScreens());
    EXPECT_THAT(popups.QueuedScreens(), ElementsAre(QueuedScreenDetails{ScreenType::AdsAreBack, 0}));
    EXPECT_EQ(screensInQueue.Value(), 1);
}

TEST_F(PopupQueueTest, CallbacksGivenDuringASequenceAllRunWhenItEnds) {
    auto& popups = MakeController();
    popups.AddScreenToQueue(ScreenType::BlockAdded, 3);
    std::vector<std::string> calls;
    popups.TryToShowNextScreen([&] { calls.push_back("first"); });
    WaitForNextScreen();
    // Calling again while a popup is up neither restarts the sequence nor opens another popup; it
    // just adds the callback. The empty one on the next line must be accepted without being run.
    popups.TryToShowNextScreen([&] { calls.push_back("second"); });
    popups.TryToShowNextScreen({});
    WaitForNextScreen();
    EXPECT_THAT(opened, ElementsAre("BlockAdded:3"));
    EXPECT_THAT(calls, IsEmpty());

    CloseShownPopup();
    // The callbacks run in the order they were given.
    EXPECT_THAT(calls, ElementsAre("first", "second"));

    // A new sequence starts with no callback of the last one.
    popups.TryToShowNextScreen([&] { calls.push_back("third"); });
    WaitForNextScreen();
    EXPECT_THAT(calls, ElementsAre("first", "second", "third"));
}

TEST_F(PopupQueueTest, PopupThatFailsToOpenCountsAsClosed) {
    // The ready ad below selects exactly this screen, whose inactive root keeps it from opening.
    views.front().root->SetActive(false); // the ad unlock screen
    QueueablePopupsSettings settings;
    settings.isRewardedAdReady = [] { return true; };
    auto& popups = MakeController(std::move(settings));
    popups.AddScreenToQueue(ScreenType::NewBlockUnlocked, 5);
    popups.AddScreenToQueue(ScreenType::BlockAdded, 3);
    int finished = 0;
    popups.TryToShowNextScreen([&] { ++finished; });
    WaitForNextScreen();
    EXPECT_THAT(opened, IsEmpty());
    // The failed popup has already left the count, and BlockAdded is the one still waiting.
    EXPECT_EQ(screensInQueue.Value(), 1);

    // The next entry gets a full delay of its own, as it would after a real closing.
    WaitForNextScreen();
    EXPECT_THAT(opened, ElementsAre("BlockAdded:3"));
    CloseShownPopup();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(screensInQueue.Value(), 0);
}

TEST_F(PopupQueueTest, SwitchedOffInGamePopupsQueueNothing) {
    BoolVariable showInGame{"show_in_game_popups", false};
    QueueablePopupsSettings settings;
    // The switch is read when an entry is added: while it is false the entry is dropped, so
    // neither the queue nor the counter changes.
    settings.showInGamePopups = &showInGame;
    auto& popups = MakeController(std::move(settings));
    popups.AddScreenToQueue(ScreenType::LevelUp, 3);
    EXPECT_FALSE(popups.HasScreensInQueue());
    EXPECT_EQ(screensInQueue.Value(), 0);
}

TEST_F(PopupQueueTest, AdsAreBackEventShowsItsPopupAndMarksItShown) {
    UIStatePopup adsAreBack{"AdsAreBack", &ui};
    BoolVariable shown{"ads_are_back_shown", false};
    UIBehaviourSettings viewSettings;
    viewSettings.activeStates = {&adsAreBack};
    View view = MakeView("AdsAreBack", std::move(viewSettings), 10, {},
                         [&](View& made, UIBehaviourSettings s) -> UIBehaviour& {
                             return made.root->AddComponent<AdsAreBackPopup>(std::move(s), &shown);
                         });
    QueueablePopupsSettings settings;
    // A non-empty list keeps MakeController from filling in the recording screens, so the real
    // popup is the one that opens.
    settings.screens = {{ScreenType::AdsAreBack, &adsAreBack, static_cast<QueueableScreen*>(view.behaviour)}};
    auto& popups = MakeController(std::move(settings));

    // The event both queues the popup and starts the sequence; the test calls neither
    // AddScreenToQueue nor TryToShowNextScreen.
    triggerAdsAreBack.Invoke();
    EXPECT_TRUE(popups.IsShowingScreens());
    WaitForNextScreen();
    EXPECT_TRUE(view.behaviour->IsOpen());
    EXPECT_TRUE(shown.Value());
}

TEST_F(PopupQueueTest, UnlockPopupShowsTheNeighboursAndTurnsItsGlowWhileOpen) {
    UIStatePopup unlock{"Unlock", &ui};
    IntVariable goal{"next_block_goal", 0};
    std::vector<int> drawn;
    std::vector<std::string> events;
    // Set by the content callback and read by the behaviour callback after it, so the content has
    // to be built first.
    engine::ui::RectTransform* glow = nullptr;
    UIBehaviourSettings viewSettings;
    viewSettings.activeStates = {&unlock};
    View view = MakeView(
        "Unlock", std::move(viewSettings), 10,
        [&](View& made) {
            glow = &made.content->CreateChild("Glow").AddComponent<engine::ui::RectTransform>();
        },
        [&](View& made, UIBehaviourSettings s) -> UIBehaviour& {
            DisplayAnimatedBlocksSettings blocks;
            blocks.radialGlow = glow;
            blocks.previousBlock = [&](int v) { drawn.push_back(v); };
            blocks.currentBlock = [&](int v) { drawn.push_back(v); };
            blocks.nextBlock = [&](int v) { drawn.push_back(v); };
            blocks.rotationSpeed = 60.0f;
            blocks.nextBlockGoalVariable = &goal;
            blocks.onOpenedEvent = [&] { events.push_back("opened"); };
            blocks.onClosedEvent = [&] { events.push_back("closed"); };
            return made.root->AddComponent<DisplayAnimatedBlocksController>(std::move(s), std::move(blocks));
        });
    auto& popup = static_cast<DisplayAnimatedBlocksController&>(*view.behaviour);

    // Configuring alone draws the blocks, before the popup opens: 7 gives 6, 7 and 8, and the next
    // block also becomes the goal.
    popup.ConfigureScreen(7);
    EXPECT_THAT(drawn, ElementsAre(6, 7, 8));
    EXPECT_EQ(goal.Value(), 8);

    unlock.Activate();
    // 60 frames are about one second, so a speed of 60 turns the glow by about 60 degrees. The
    // tolerance of 2 allows for a frame or two at one degree each, and abs() leaves the direction
    // open.
    StepFrames(60);
    const float turned = glow->LocalEulerAngles().z;
    EXPECT_NEAR(std::abs(turned), 60.0f, 2.0f);
    ui.OnBack();
    StepFrames(30);
    // Half a second after closing the angle is unchanged, so the turning stops with the popup.
    EXPECT_FLOAT_EQ(glow->LocalEulerAngles().z, turned);
    EXPECT_THAT(events, ElementsAre("opened", "closed"));
}

// A queued popup that opens another popup with its own button: the other stays open,
// and the queue goes on only once it has been answered.
TEST_F(PopupQueueTest, APopupOpenedByAQueuedOneStaysOpenAndTheQueueWaitsForIt) {
    auto& popups = MakeController();
    popups.AddScreenToQueue(ScreenType::BlockAdded, 7);
    popups.AddScreenToQueue(ScreenType::BlockRemoved, 1);
    int finished = 0;
    popups.TryToShowNextScreen([&] { ++finished; });
    WaitForNextScreen();
    ASSERT_THAT(opened, ElementsAre("BlockAdded:7"));

    // Takes the place of the queued popup without going back, as a button inside that popup would.
    shopPopup.Activate();
    Step();
    // Two full delays pass, so a queue that ignored the foreign popup would have opened
    // BlockRemoved by now.
    WaitForNextScreen();
    WaitForNextScreen();
    EXPECT_EQ(ui.CurrentState(), &shopPopup);
    EXPECT_THAT(opened, ElementsAre("BlockAdded:7"));

    // Returning to the empty popup is what lets the queue go on, again after the usual delay.
    emptyPopup.Activate();
    Step();
    WaitForNextScreen();
    EXPECT_THAT(opened, ElementsAre("BlockAdded:7", "BlockRemoved:1"));
    CloseShownPopup();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(screensInQueue.Value(), 0);
}

} // namespace
} // namespace shelltest
