/*
 * Exercises the main menu as it opens, takes a press on New Game and closes. MakeMenu wires the
 * screen to callbacks that each push a word into one list, so a test can compare both which of
 * them ran and in what order. Activating states drives opening and closing, while the
 * game-in-progress variable decides which button shows and where New Game leads.
 */
#include "shell/MainMenuScreen.hpp"

#include "framework/events/EventAsset.hpp"
#include "framework/services/GDPRController.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "ui/UiStateFixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace shelltest {
namespace {

using Kestrion::Tallyworks::UI::MainMenuScreen;
using Kestrion::Tallyworks::UI::MainMenuScreenSettings;
using ::testing::ElementsAre;

class MainMenuScreenTest : public UiStateFixture {
protected:
    // Static, and given the flag as a parameter, because it is called from a member initializer
    // while the fixture is still being constructed.
    static GDPRController::Wiring ConsentOff(BoolVariable& verified) {
        GDPRController::Wiring wiring;
        wiring.gdprVerified = &verified;
        return wiring;
    }

    // `inProgress` empty: the menu is built without the game-in-progress variable.
    MainMenuScreen& MakeMenu(std::optional<bool> inProgress) {
        if (inProgress) {
            gameInProgress.SetValue(*inProgress);
        }
        MainMenuScreenSettings menu;
        menu.gameInProgressVariable = inProgress ? &gameInProgress : nullptr;
        menu.gdprController = &gdpr;
        menu.onOpenedEvent = [this] { calls.push_back("opened"); };
        menu.onClosedEvent = [this] { calls.push_back("closed"); };
        menu.onStartNewGame = [this] { calls.push_back("new game"); };
        menu.onRedirectToResetGameScreen = [this] { calls.push_back("reset screen"); };
        UIBehaviourSettings settings;
        settings.activeStates = {&mainMenu};
        View view = MakeView(
            "Menu", std::move(settings), 0, {}, [&](View& made, UIBehaviourSettings s) -> UIBehaviour& {
                // The two buttons need the view's content as their parent, so they are made here
                // and put into the settings just before those are moved into the screen.
                newGameButton = &made.content->CreateChild("New Game");
                continueButton = &made.content->CreateChild("Continue");
                menu.newGameButton = newGameButton;
                menu.continueButton = continueButton;
                return made.root->AddComponent<MainMenuScreen>(std::move(s), std::move(menu));
            });
        return static_cast<MainMenuScreen&>(*view.behaviour);
    }

    BoolVariable gameInProgress{"game_in_progress", false};
    // Consent is off, so starting the flow accepts at once: the flag shows it ran.
    BoolVariable gdprVerified{"gdpr_verified", false};
    // Must stay below the flag it is wired to, since members are initialized in the order they are
    // declared.
    GDPRController gdpr{ConsentOff(gdprVerified)};
    engine::SceneObject* newGameButton = nullptr;
    engine::SceneObject* continueButton = nullptr;
    std::vector<std::string> calls;
};

TEST_F(MainMenuScreenTest, OpeningShowsTheButtonsForTheGameInProgressAndStartsConsent) {
    struct Case {
        std::optional<bool> inProgress;
        bool newGameShown;
        bool continueShown;
    };
    for (const Case& c :
         {Case{std::nullopt, true, false}, Case{false, true, false}, Case{true, false, true}}) {
        calls.clear();
        gdprVerified.SetValue(false);
        // Leaves the main menu state that the previous round ended in, so that activating it below
        // is a real change and opens the new menu.
        game.Activate();
        MainMenuScreen& menu = MakeMenu(c.inProgress);
        // Both buttons start in the opposite of the expected state, so the checks can pass only if
        // opening the menu sets them.
        newGameButton->SetActive(!c.newGameShown);
        continueButton->SetActive(!c.continueShown);
        mainMenu.Activate();
        EXPECT_TRUE(menu.IsOpen());
        EXPECT_EQ(newGameButton->ActiveSelf(), c.newGameShown) << c.inProgress.value_or(-1);
        EXPECT_EQ(continueButton->ActiveSelf(), c.continueShown) << c.inProgress.value_or(-1);
        EXPECT_TRUE(gdprVerified.Value());
        EXPECT_THAT(calls, ElementsAre("opened"));
        // Without this the old menu would live on into the next round, react to the same state
        // changes and add its own words to the list.
        menu.Owner().Destroy();
        Step();
    }
}

TEST_F(MainMenuScreenTest, NewGameGoesToTheResetScreenOnlyWithAGameInProgress) {
    MainMenuScreen& menu = MakeMenu(false);
    menu.OnNewGameButtonPressed();
    // Changed after the menu was built: the press has to read the variable when it happens and not
    // a value kept from before.
    gameInProgress.SetValue(true);
    menu.OnNewGameButtonPressed();
    EXPECT_THAT(calls, ElementsAre("new game", "reset screen"));

    // Without the variable no game counts as in progress.
    MainMenuScreenSettings unwired;
    UIBehaviourSettings settings;
    settings.activeStates = {&mainMenu};
    int started = 0;
    // The only callback that is set, so the count shows that the press took the path of a new game
    // and not the one to the reset screen.
    unwired.onStartNewGame = [&] { ++started; };
    scene()
        .CreateObject("Unwired")
        .AddComponent<MainMenuScreen>(std::move(settings), std::move(unwired))
        .OnNewGameButtonPressed();
    EXPECT_EQ(started, 1);
}

TEST_F(MainMenuScreenTest, ClosingWhenAnotherScreenComesInvokesTheClosedEvent) {
    MakeMenu(true);
    mainMenu.Activate();
    // A popup comes over the menu before another screen replaces it, and the list must still hold
    // a single "closed" rather than one for each change.
    settingsPopup.Activate();
    game.Activate();
    EXPECT_THAT(calls, ElementsAre("opened", "closed"));
}

} // namespace
} // namespace shelltest
