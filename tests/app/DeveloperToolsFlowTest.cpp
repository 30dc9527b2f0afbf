/*
 * Drives the developer tools through the whole app: a settings file switches them on, presses on a
 * hidden button open the debug menu, and its tabs change the running game. The setting is written
 * before start-up in each test that wants the tools. Edits go in through clicks and input fields,
 * then time is usually stepped on so that listeners run. Results are read from the live values of
 * the root, from the save store or from the labels on screen.
 */
#include "AppFlowFixture.hpp"
#include "devtools/DebugMenu_OpenButton.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/PointerEventData.hpp"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace {

using Kestrion::Tallyworks::UI::DebugMenu_OpenButton;

constexpr const char* kHiddenButton = "Main Menu/Content/Debug Menu Open Button";
constexpr const char* kMenu = "Debug Menu/Content/Panel/";

// The developer tools as a developer meets them: the setting on in the data folder's
// settings.json, the hidden spot of the main menu pressed five times in quick succession.
class DeveloperToolsFlowTest : public apptest::AppFlowFixture {
protected:
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the app starts and reads it.
    void WithDeveloperSetting(bool on) {
        std::ofstream(folder.Path() / "settings.json")
            << R"({"developer_tools": )" << (on ? "true" : "false") << "}";
    }
    bool HasObject(const std::string& path) { return engine.ActiveScene().Find(path) != nullptr; }
    // Calls the button's handler directly instead of clicking at a position. The gap is also
    // stepped after the last press, so it adds to any pause that follows.
    void PressHiddenButton(int times, double gap) {
        auto* button = Object(kHiddenButton).GetComponent<DebugMenu_OpenButton>();
        for (int press = 0; press < times; ++press) {
            engine::ui::PointerEventData pointer;
            button->OnPointerDown(pointer);
            StepFor(gap);
        }
    }
    bool MenuShown() { return Current() == &root->DeveloperTools().debugMenu; }
    // Searches all events recorded so far, so it tells that an event happened but not when or how
    // often.
    bool Reported(const std::string& name) {
        const auto events = AnalyticsEvents();
        return std::find(events.begin(), events.end(), name) != events.end();
    }
    void Type(const std::string& path, const std::string& text) {
        Object(path).GetComponent<engine::ui::InputField>()->SetText(text);
    }
};

// With the setting off the objects must be absent from the scene, not merely hidden.
TEST_F(DeveloperToolsFlowTest, OffByDefaultThePlayerMeetsNoTools) {
    StartUpToTheMenu();
    EXPECT_FALSE(HasObject(kHiddenButton));
    EXPECT_FALSE(HasObject("Debug Menu"));
    EXPECT_FALSE(Reported("debug_menu_open"));
}

TEST_F(DeveloperToolsFlowTest, FiveQuickPressesOpenTheMenuWhichSetsTheBalance) {
    WithDeveloperSetting(true);
    StartUpToTheMenu();
    // Four presses and a pause: the count starts again, so four more do not open it.
    PressHiddenButton(4, 0.1);
    // With the gap after the fourth press this makes about 0.7 seconds without a press. Had the
    // count survived it, the next four presses would have reached eight and opened the menu.
    StepFor(0.6);
    PressHiddenButton(4, 0.1);
    EXPECT_FALSE(MenuShown());
    // The fifth press since the pause, so this one opens the menu.
    PressHiddenButton(1, 0.1);
    StepUntil([&] { return MenuShown(); });
    StepFor(0.5);
    EXPECT_TRUE(Reported("debug_menu_open"));

    Type(std::string(kMenu) + "Economy Page/Diamonds Field", "777");
    StepFor(0.2);
    EXPECT_EQ(root->Progress().diamonds.Balance(), 777);
    EXPECT_EQ(root->SaveStore().GetString("PlayerData_Diamonds").value_or(""), "777");
    // Text that is not a number sets the balance to 0 instead of keeping 777. No step comes
    // between, so the field applies the change within SetText.
    Type(std::string(kMenu) + "Economy Page/Diamonds Field", "lots");
    EXPECT_EQ(root->Progress().diamonds.Balance(), 0);
}

TEST_F(DeveloperToolsFlowTest, TheBoardEditorRewritesTheSavedBoardAndQueuesNextValues) {
    WithDeveloperSetting(true);
    StartUpToTheMenu();
    PressHiddenButton(5, 0.1);
    StepUntil([&] { return MenuShown(); });
    Click(std::string(kMenu) + "Board Tab");
    EXPECT_TRUE(Shown(std::string(kMenu) + "Board Page"));
    EXPECT_FALSE(Shown(std::string(kMenu) + "Economy Page"));
    Click(std::string(kMenu) + "Board Page/Edit Board Button");
    ASSERT_TRUE(Shown("Board Editor/Content"));
    Type("Board Editor/Content/Grid/Clone[0, 0]/Field", "9");
    // The 0 is there to be left out: entering 3, 0 and 5 saves the queue as [3,5].
    for (const char* value : {"3", "0", "5"}) {
        Click("Board Editor/Content/Add Next Button");
        StepFor(0.05);
        auto& next = Object("Board Editor/Content/Next");
        // A new entry is added as the last child, so the field to fill is at ChildCount() - 1,
        // looked up again after each click.
        next.Child(next.ChildCount() - 1)
            .Find("Field")
            ->GetComponent<engine::ui::InputField>()
            ->SetText(value);
    }
    Click("Board Editor/Content/Done Button");
    StepFor(0.2);
    EXPECT_FALSE(Shown("Board Editor/Content"));
    EXPECT_EQ(SavedGrid()[0][0].PowerOfTwo, 9);
    EXPECT_EQ(root->SaveStore().GetString("PlayerData_CheatMenuNextValues").value_or(""),
              R"({"NextValues":[3,5]})");
}

TEST_F(DeveloperToolsFlowTest, TheClockTabShiftsTheGameClock) {
    WithDeveloperSetting(true);
    StartUpToTheMenu();
    PressHiddenButton(5, 0.1);
    StepUntil([&] { return MenuShown(); });
    Click(std::string(kMenu) + "Clock Tab");
    Click(std::string(kMenu) + "Clock Page/Hours/Minus");
    StepFor(0.1);
    // One hour back from a zero offset borrows a day: -1 day and 23 hours is -24 + 23 = -1 hour.
    // The label shows the hours part alone, hence "23".
    EXPECT_EQ(root->TimeOffset().Value().d, -1);
    EXPECT_EQ(root->TimeOffset().Value().h, 23);
    EXPECT_EQ(Text(std::string(kMenu) + "Clock Page/Hours/Amount"), "23");
}

// The switch's button flips it and shows its state: one of "ON" and "OFF" at a time.
TEST_F(DeveloperToolsFlowTest, TheFakeAdsSwitchShowsTheStateItFlipsTo) {
    WithDeveloperSetting(true);
    StartUpToTheMenu();
    PressHiddenButton(5, 0.1);
    StepUntil([&] { return MenuShown(); });
    Click(std::string(kMenu) + "Ads Tab");
    const std::string toggle = std::string(kMenu) + "Ads Page/Fake Ads Toggle";
    // Both labels are compared as one pair, On first, so showing both or neither fails as well.
    const auto state = [&] { return std::pair(Shown(toggle + "/On"), Shown(toggle + "/Off")); };
    EXPECT_EQ(state(), std::pair(false, true));
    // A saved switch tells its listeners on the next frame.
    Click(toggle);
    StepFor(0.1);
    EXPECT_TRUE(root->DeveloperTools().fakeRewardedAds.Value());
    EXPECT_EQ(state(), std::pair(true, false));
    Click(toggle);
    StepFor(0.1);
    EXPECT_FALSE(root->DeveloperTools().fakeRewardedAds.Value());
    EXPECT_EQ(state(), std::pair(false, true));
}

} // namespace
