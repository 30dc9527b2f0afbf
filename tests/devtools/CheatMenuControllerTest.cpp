/*
 * Opens and closes the debug menu by switching UI states and checks how its fields, switch and
 * tabs act on the game's variables. SetUp ties the menu to the debugState popup, so Open activates
 * that state and Close returns to the game state, each followed by a frame that lets the change
 * take effect. While the menu is open, typed text reaches the currency and the merge count, and
 * the partner switch reaches the partner system. Once it is closed, the same edits have to stay
 * without effect.
 */
#include "devtools/CheatMenuController.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/InputField.hpp"
#include "framework/Dispatcher.hpp"
#include "framework/resources/Resource_HardCurrency.hpp"
#include "framework/services/ZentrixSystem.hpp"
#include "platform/HttpClient.hpp"
#include "shell/ui/UIState.hpp"
#include "shell/ui/UIStatePopup.hpp"
#include "shell/ui/UISystem.hpp"
#include "support/EngineFixture.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Kestrion::Tallyworks::UI::CheatMenuController;
using Kestrion::Tallyworks::UI::CheatMenuControllerSettings;

class CheatMenuControllerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        scene().CreateObject("Dispatcher").AddComponent<Dispatcher>();
        ui.Initialize();
        game.Activate();
        // The root stays inactive while children and the menu component are added, and is
        // activated only when the wiring is complete.
        engine::SceneObject& root = scene().CreateObject("Debug menu", false);
        diamondsField = &root.CreateChild("Diamonds").AddComponent<engine::ui::InputField>();
        mergesField = &root.CreateChild("Merges").AddComponent<engine::ui::InputField>();
        for (const char* name : {"Economy", "Board", "Partner"}) {
            // The order of this list matters: the first entry is the tab selected on opening, and
            // the tests address tabs by index.
            tabs.push_back({&root.CreateChild(std::string(name) + " tab").AddComponent<engine::ui::Button>(),
                            &root.CreateChild(std::string(name) + " page")});
        }
        UIBehaviourSettings settings;
        settings.uiSystem = &ui;
        // Makes debugState the one state in which this menu is shown.
        settings.activeStates = {&debugState};
        menu = &root.AddComponent<CheatMenuController>(
            std::move(settings), CheatMenuControllerSettings{.currency = &diamonds,
                                                             .levelMergesCount = &levelMerges,
                                                             .diamondsInputField = diamondsField,
                                                             .levelMergesCountInputField = mergesField,
                                                             .p2eUserToggle = &p2eUser,
                                                             .zentrixSystem = &zentrix,
                                                             .tabs = tabs});
        root.SetActive(true);
        Step();
    }

    void Open() {
        debugState.Activate();
        Step();
    }
    void Close() {
        game.Activate();
        Step();
    }

    // Which pages show and which tab buttons can be pressed, in tab order.
    std::vector<bool> PagesShown() const {
        std::vector<bool> shown;
        for (const auto& tab : tabs) {
            shown.push_back(tab.page->ActiveSelf());
        }
        return shown;
    }
    // The selected tab is the one whose button cannot be pressed, so the expected list is the
    // reverse of PagesShown: {true, false, false} goes with {false, true, true}.
    std::vector<bool> ButtonsPressable() const {
        std::vector<bool> pressable;
        for (const auto& tab : tabs) {
            pressable.push_back(tab.button->Interactable());
        }
        return pressable;
    }

    UISystem ui;
    UIState game{"Game", &ui};
    UIStatePopup debugState{"DebugMenu", &ui};
    Resource_HardCurrency diamonds{"diamonds", 0, "diamonds"};
    IntVariable levelMerges{"level_merges", 0};
    BoolVariable p2eUser{"p2e_user", false};
    platform::FakeHttpClient http;
    ZentrixSystem zentrix{"ZentrixSystem", http, {}};
    engine::ui::InputField* diamondsField = nullptr;
    engine::ui::InputField* mergesField = nullptr;
    std::vector<CheatMenuControllerSettings::Tab> tabs;
    CheatMenuController* menu = nullptr;
};

TEST_F(CheatMenuControllerTest, OpeningShowsTheCurrentValuesAndSelectsTheFirstTab) {
    diamonds.SetValue(1250);
    levelMerges.SetValue(37);
    Step();
    // Selects the third tab before opening, so that finding the first one selected afterwards
    // proves that opening resets the choice.
    menu->SetTab(tabs[2].button);
    Open();
    EXPECT_EQ(diamondsField->Text(), "1250");
    EXPECT_EQ(mergesField->Text(), "37");
    // Showing the values wrote nothing back.
    EXPECT_EQ(diamonds.Balance(), 1250);
    EXPECT_EQ(levelMerges.Value(), 37);
    EXPECT_EQ(PagesShown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(ButtonsPressable(), (std::vector<bool>{false, true, true}));
}

// The whole text has to be a number that fits an int: "12abc" gives 0 and not 12, and 99999999999
// is beyond the 32-bit range and also gives 0. Spaces around the number are ignored, and negative
// numbers are kept, unlike in the board editor's cells. The closing "7" shows that the fields
// still work after rejected input.
TEST_F(CheatMenuControllerTest, TypedNumbersSetTheBalanceAndTheMergeCountAndAnythingElseSetsZero) {
    struct Case {
        const char* typed;
        int value;
    };
    Open();
    for (const Case& c : {Case{"250", 250}, Case{"12abc", 0}, Case{"", 0}, Case{" 42 ", 42}, Case{"-5", -5},
                          Case{"99999999999", 0}, Case{"7", 7}}) {
        diamondsField->SetText(c.typed);
        mergesField->SetText(c.typed);
        // The values are compared after a frame, so this test does not require that a typed number
        // arrives at once.
        Step();
        EXPECT_EQ(diamonds.Balance(), c.value) << '"' << c.typed << '"';
        EXPECT_EQ(levelMerges.Value(), c.value) << '"' << c.typed << '"';
    }
}

TEST_F(CheatMenuControllerTest, ThePartnerSwitchSetsThePartnerStatusWhileOpen) {
    Open();
    p2eUser.SetValue(true);
    Step();
    EXPECT_EQ(zentrix.Status(), UserStatus_Zentrix::Zentrix);
    // Switching off returns the status to Unknown, the same value it has before the switch is
    // first used.
    p2eUser.SetValue(false);
    Step();
    EXPECT_EQ(zentrix.Status(), UserStatus_Zentrix::Unknown);
}

// The edits in the middle are made while the menu is closed: the balance keeps its 10, the merge
// count its 0, and the partner status stays Unknown. Listeners therefore have to be removed on
// closing.
TEST_F(CheatMenuControllerTest, AClosedMenuNoLongerListensAndListensOnceWhenOpenedAgain) {
    diamonds.SetValue(10);
    Open();
    Close();
    diamondsField->SetText("500");
    mergesField->SetText("500");
    p2eUser.SetValue(true);
    Step();
    EXPECT_EQ(diamonds.Balance(), 10);
    EXPECT_EQ(levelMerges.Value(), 0);
    EXPECT_EQ(zentrix.Status(), UserStatus_Zentrix::Unknown);

    Open();
    // After two openings a count of 2 would mean that the first listener was never removed, and
    // each edit would then be handled twice.
    EXPECT_EQ(diamondsField->OnValueChanged().Count(), 1U);
    EXPECT_EQ(mergesField->OnValueChanged().Count(), 1U);
}

// Selecting a tab has to undo the previous selection as well: the first page hides and its button
// becomes pressable again when the second is chosen.
TEST_F(CheatMenuControllerTest, ATabShowsItsOwnPageAloneAndCannotBePressedAgain) {
    Open();
    menu->SetTab(tabs[1].button);
    EXPECT_EQ(PagesShown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(ButtonsPressable(), (std::vector<bool>{true, false, true}));
}

} // namespace
