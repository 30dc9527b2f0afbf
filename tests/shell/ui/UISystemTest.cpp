/*
 * Puts screens and popups through the UI system and compares its history, current state and
 * announcements with worked-out lists. Screens and popups share one history in order of showing,
 * while the empty popup can be current without being in it. Tests of the change itself use
 * Activate, and tests that need an exact history lay it down with InsertState and then call one
 * removal. The fixture has already initialised the system by the time a test body runs, so a test
 * of earlier behaviour has to call Reset first.
 */
#include "UiStateFixture.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace shelltest {
namespace {

using Change = AnalyticsRecorder::Change;

class UISystemTest : public UiStateFixture {};

TEST_F(UISystemTest, BackWithOneStateAnnouncesThatStateAgain) {
    mainMenu.Activate();
    int announced = 0;
    // Added after the first activation, so the count covers the back alone. The analytics recorder
    // has listened since the fixture was built, which is why it holds two changes, the first from
    // an empty name.
    ui.onStateChanged().Add([&](UIStateBase* state, bool isPopup) {
        EXPECT_EQ(state, &mainMenu);
        EXPECT_FALSE(isPopup);
        ++announced;
    });

    ui.OnBack();

    EXPECT_EQ(announced, 1);
    EXPECT_EQ(History(), (std::vector<UIStateBase*>{&mainMenu}));
    EXPECT_EQ(analytics->changes, (std::vector<Change>{{"", "MainMenu"}, {"MainMenu", "MainMenu"}}));
}

TEST_F(UISystemTest, AnnouncesEveryChangeWithTheOldAndTheNewState) {
    std::vector<std::pair<UIStateBase*, UIStateBase*>> transitions;
    std::vector<bool> popupFlags;
    ui.onStateChanged().Add([&](UIStateBase*, bool isPopup) { popupFlags.push_back(isPopup); });
    ui.onStatesWillTransition().Add(
        [&](UIStateBase* from, UIStateBase* to) { transitions.emplace_back(from, to); });

    mainMenu.Activate();
    settingsPopup.Activate();
    // A null state is ignored: it yields no flag and no transition, and the next transition starts
    // from settingsPopup, not from null.
    ui.ChangeState(nullptr);
    toast.Activate();

    EXPECT_EQ(popupFlags, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(transitions, (std::vector<std::pair<UIStateBase*, UIStateBase*>>{
                               {nullptr, &mainMenu}, {&mainMenu, &settingsPopup}, {&settingsPopup, &toast}}));
    EXPECT_EQ(History(), (std::vector<UIStateBase*>{&mainMenu, &settingsPopup, &toast}));
}

TEST_F(UISystemTest, ChangingToTheEmptyPopupDropsTheCurrentPopupOnly) {
    mainMenu.Activate();
    settingsPopup.Activate();

    emptyPopup.Activate();

    EXPECT_EQ(History(), (std::vector<UIStateBase*>{&mainMenu}));
    // The empty popup becomes current without entering the history, and although it is a
    // UIStatePopup it does not count as a focused popup.
    EXPECT_EQ(ui.CurrentState(), &emptyPopup);
    EXPECT_FALSE(ui.IsFocusedStatePopup());
    EXPECT_EQ(analytics->changes.back(), (Change{"Settings", "EmptyPopup"}));
}

TEST_F(UISystemTest, ClearAllPopupsLeavesTheEmptyPopupCurrent) {
    mainMenu.Activate();
    settingsPopup.Activate();
    shopPopup.Activate();

    ui.ClearAllPopups();

    EXPECT_EQ(History(), (std::vector<UIStateBase*>{&mainMenu}));
    EXPECT_EQ(ui.CurrentState(), &emptyPopup);
    // With no real popup left in the history, the last popup is the empty one and not null.
    EXPECT_EQ(ui.GetLastPopup(), &emptyPopup);
}

TEST_F(UISystemTest, BackAllDropsEveryPopupAndReturnsToTheLastScreen) {
    mainMenu.Activate();
    settingsPopup.Activate();
    game.Activate();
    shopPopup.Activate();

    // The history is main, settings, game, shop. Both popups go, including the one below game, and
    // game becomes current as the last screen left.
    ui.OnBackAll();

    EXPECT_EQ(History(), (std::vector<UIStateBase*>{&mainMenu, &game}));
    EXPECT_EQ(ui.CurrentState(), &game);
}

TEST_F(UISystemTest, AStateOfTheResetListStartsAFreshHistory) {
    mainMenu.Activate();
    game.Activate();
    settingsPopup.Activate();

    // The fixture's config lists "Fresh" under resetHistoryForStates, so the three earlier entries
    // go before this one is added.
    fresh.Activate();

    EXPECT_EQ(History(), (std::vector<UIStateBase*>{&fresh}));
}

TEST_F(UISystemTest, TheFirstChangeBeforeInitialisationStartsAFreshHistory) {
    ui.InsertState(game);
    // The fixture has already called Initialize, so Reset is needed to get back to the state
    // before it. The insert that follows gives the first change an entry to drop.
    ui.Reset();
    ui.InsertState(game);

    mainMenu.Activate();

    EXPECT_EQ(History(), (std::vector<UIStateBase*>{&mainMenu}));
}

// A state shown twice keeps its earlier place: removals take its last occurrence.
TEST_F(UISystemTest, ScreenBackRemovesTheLastOccurrenceOfARepeatedScreen) {
    for (UIStateBase* state : std::vector<UIStateBase*>{&mainMenu, &game, &fresh, &game}) {
        ui.InsertState(*state);
    }

    // Game stands at index 1 and 3. Taking out index 1 would leave main, fresh, game, and the
    // wrong screen would be last.
    ui.OnBack_Screen();

    EXPECT_EQ(History(), (std::vector<UIStateBase*>{&mainMenu, &game, &fresh}));
    EXPECT_EQ(ui.CurrentState(), &fresh);
}

TEST_F(UISystemTest, ClosingARepeatedPopupRemovesItsLastOccurrence) {
    mainMenu.Activate();
    settingsPopup.Activate();
    shopPopup.Activate();
    settingsPopup.Activate();

    // Settings stands at index 1 and 3, and the one at 3 goes. Had the first gone, settings and
    // not shop would be the last popup.
    emptyPopup.Activate();

    EXPECT_EQ(History(), (std::vector<UIStateBase*>{&mainMenu, &settingsPopup, &shopPopup}));
    EXPECT_EQ(ui.GetLastPopup(), &shopPopup);
}

TEST_F(UISystemTest, ScreenBackLeavesPopupsAndNeedsAScreenToReturnTo) {
    ui.InsertState(mainMenu);
    ui.InsertPopupState(settingsPopup);
    ui.InsertState(game);

    // Game goes and main becomes current, though the settings popup between them stays in the
    // history.
    ui.OnBack_Screen();
    EXPECT_EQ(History(), (std::vector<UIStateBase*>{&mainMenu, &settingsPopup}));
    EXPECT_EQ(ui.CurrentState(), &mainMenu);

    // Main leaves the history too, but no screen is left to return to, so the current state stays
    // main even though the history no longer holds it.
    ui.OnBack_Screen();
    EXPECT_EQ(History(), (std::vector<UIStateBase*>{&settingsPopup}));
    EXPECT_EQ(ui.CurrentState(), &mainMenu);
}

// A history before and after loop removal, spelled in the letters that States turns into states.
struct LoopCase {
    const char* history;
    const char* expected;
};

class StateLoopTest : public UiStateFixture, public ::testing::WithParamInterface<LoopCase> {
protected:
    // One letter per state.
    std::vector<UIStateBase*> States(const char* letters) {
        std::vector<UIStateBase*> states;
        // An empty string gives an empty list, which the last case relies on. A letter outside A
        // to D makes at() throw, so a mistyped case fails loudly.
        for (const char* letter = letters; *letter != '\0'; ++letter) {
            states.push_back(_byLetter.at(*letter));
        }
        return states;
    }

private:
    // The states are members of the base fixture and so exist before this map takes their
    // addresses. D is the only popup among them.
    std::map<char, UIStateBase*> _byLetter{
        {'A', &mainMenu}, {'B', &game}, {'C', &fresh}, {'D', &settingsPopup}};
};

TEST_P(StateLoopTest, RemovesRepeatedStretches) {
    for (UIStateBase* state : States(GetParam().history)) {
        // Inserted and not activated, because C is the "Fresh" state and activating it would wipe
        // the entries before it.
        ui.InsertState(*state);
    }
    ui.RemoveStateLoops();
    EXPECT_EQ(History(), States(GetParam().expected));
}

// When a state repeats, what follows its first place goes, up to and including the repeat. In
// ABCBD the second B takes C with it and leaves ABD; in ABCBA the outer A swallows everything
// between.
INSTANTIATE_TEST_SUITE_P(Histories, StateLoopTest,
                         ::testing::Values(LoopCase{"ABCBD", "ABD"}, LoopCase{"ABA", "A"},
                                           LoopCase{"ABCB", "AB"}, LoopCase{"AA", "A"},
                                           LoopCase{"ABAB", "AB"}, LoopCase{"ABCBA", "A"},
                                           LoopCase{"ABCD", "ABCD"}, LoopCase{"", ""}));

TEST_F(UISystemTest, BackRemovesLoopsFirstOnlyWhenConfigured) {
    // Replaces the fixture's whole config file, reset list included. Settings are read once, so
    // this must come before the system first reads them.
    WriteResource("GameConfig_UI", R"({"removeStateLoops": true})");
    for (UIStateBase* state : std::vector<UIStateBase*>{&mainMenu, &game, &fresh, &game}) {
        ui.InsertState(*state);
    }

    ui.OnBack();

    // Loop removal cuts fresh and the second game. The back itself takes no screen off, as the
    // test with loops kept shows.
    EXPECT_EQ(History(), (std::vector<UIStateBase*>{&mainMenu, &game}));
    EXPECT_EQ(ui.CurrentState(), &game);
}

TEST_F(UISystemTest, BackKeepsLoopsByDefault) {
    for (UIStateBase* state : std::vector<UIStateBase*>{&mainMenu, &game, &fresh, &game}) {
        ui.InsertState(*state);
    }

    ui.OnBack();

    EXPECT_EQ(History(), (std::vector<UIStateBase*>{&mainMenu, &game, &fresh, &game}));
}

TEST_F(UISystemTest, DelayedActivationWaitsForItsTime) {
    mainMenu.Activate();
    game.ActivateDelayed(0.5f);

    // At 60 frames a second, 0.5 seconds is 30 frames: after 29 the delay still has one frame to
    // run, and the next step ends it.
    StepFrames(29);
    EXPECT_EQ(ui.CurrentState(), &mainMenu);
    Step();
    EXPECT_EQ(ui.CurrentState(), &game);
}

} // namespace
} // namespace shelltest
