#include "AppFlowFixture.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Toggle.hpp"
#include "support/RunBinary.hpp"
#include "support/SeededPlayer.hpp"

#include <fstream>
#include <string>

namespace {

constexpr const char* kSettingsButton = "Main Menu/Content/Menu Screens/Settings Button";
constexpr const char* kSoundSwitch = "Settings Popup/Content/Panel/sound Switch";
constexpr const char* kLanguageButton = "Settings Popup/Content/Panel/Language Button";
constexpr const char* kStoreButton = "Main Menu/Content/Menu Screens/Store Button";
constexpr const char* kStoreCaption = "Main Menu/Content/Menu Screens/Store Caption";
constexpr const char* kContinueCaption = "Main Menu/Content/Continue/Continue Button/Caption";
constexpr const char* kBestOfGame = "Game Canvas/Top Elements/Scores/Best Score";

class SettingsFlowTest : public apptest::AppFlowFixture {
protected:
    // The run before this one: the game itself on the same data folder, played by a script
    // of presses in screen pixels, which quits at its end.
    void PlayEarlierRun(const std::string& presses) {
        const std::filesystem::path script = folder.Path() / "earlier-run.txt";
        std::ofstream(script) << "wait 8\n" << presses << "wait 1\nquit\n";
        testsupport::SeedReturningPlayer(folder.Path());
        const auto result =
            testsupport::RunProcess(TALLYWORKS_BINARY, {"--headless", "--data-dir", folder.Path().string(),
                                                        "--seed", "3", "--replay", script.string()});
        ASSERT_EQ(result.exitCode, 0) << result.output;
    }

    // What a listener hears now: voices playing above silence.
    std::size_t Audible() {
        return static_cast<const engine::audio::SilentAudioBackend&>(
                   engine.System<engine::audio::Audio>().Backend())
            .Audible()
            .size();
    }
};

// Where the settings' controls are on a 1080 x 1920 screen.
constexpr const char* kPressSettings = "press 180 1665\nrelease\nwait 1\n";
constexpr const char* kPressSoundSwitch = "press 742 652\nrelease\nwait 1\n";
constexpr const char* kPressLanguageButton = "press 742 1102\nrelease\nwait 1\n";
constexpr const char* kPressGerman = "press 744 630\nrelease\nwait 1\n";

// The switch acts at once: the next click is silent.
TEST_F(SettingsFlowTest, SoundSwitchedOffInTheSettingsSilencesTheNextClick) {
    StartUpToTheMenu();
    Click(kSettingsButton);
    engine.Step(apptest::kFrame);
    EXPECT_GT(Audible(), 0U) << "the button's click is heard while the sound is on";
    StepFor(0.5);
    ASSERT_EQ(Current(), &root->MenuScreens().settingsPopup);

    Object(kSoundSwitch).GetComponent<engine::ui::Toggle>()->SetIsOn(false);
    StepFor(1.0);
    EXPECT_FALSE(root->SoundSwitch().Value());
    EXPECT_TRUE(root->MusicSwitch().Value()) << "only the switch that was flipped changed";
    Click(kLanguageButton);
    engine.Step(apptest::kFrame);
    EXPECT_EQ(Audible(), 0U);
}

// Switched off in one run, the sound is off from the start of the next: its settings show
// the switch off and every click is silent.
TEST_F(SettingsFlowTest, SoundSwitchedOffStaysOffAndSilentAfterARestart) {
    PlayEarlierRun(std::string(kPressSettings) + kPressSoundSwitch);
    StartUpToTheMenu();
    EXPECT_FALSE(root->SoundSwitch().Value());
    Click(kStoreButton);
    engine.Step(apptest::kFrame);
    EXPECT_EQ(Audible(), 0U);
    StepFor(0.5);
    Click("Store/Content/Back Button");
    StepFor(0.5);
    Click(kSettingsButton);
    StepFor(0.5);
    EXPECT_FALSE(Object(kSoundSwitch).GetComponent<engine::ui::Toggle>()->IsOn());
}

// Picked on the game screen's settings, German reaches the labels under the popup at
// once, then the menu's.
TEST_F(SettingsFlowTest, GermanPickedInTheGameChangesTheLabelsOfTheGameAndTheMenuAtOnce) {
    StartNewGame();
    EXPECT_EQ(Text(kBestOfGame), "BEST 0");
    Click("Game Canvas/Top Elements/Settings Button");
    StepFor(0.5);
    Click(kLanguageButton);
    StepFor(0.5);
    ASSERT_EQ(Current(), &root->MenuScreens().languagePopup);
    Click("Language Popup/Content/Panel/German");
    StepFor(0.1);
    EXPECT_EQ(root->Language().Value(), SystemLanguage::German);
    EXPECT_EQ(Text(kBestOfGame), "REKORD 0");
    EXPECT_EQ(Text("Language Popup/Content/Panel/Title"), "SPRACHE");

    Click("Language Popup/Content/Panel/Close Button");
    StepFor(0.5);
    EXPECT_EQ(Text("Settings Popup/Content/Panel/Language Button/Caption"), "Deutsch");
    Click("Settings Popup/Content/Panel/Close Button");
    StepFor(0.5);
    Click("Game Canvas/Top Elements/Home Button");
    StepFor(0.5);
    EXPECT_EQ(Text(kContinueCaption), "WEITER");
    EXPECT_EQ(Text(kStoreCaption), "Shop");
}

// German picked in one run is the language of the next, on the menu and the game screen.
TEST_F(SettingsFlowTest, GermanPickedInOneRunIsTheLanguageOfTheNext) {
    PlayEarlierRun(std::string(kPressSettings) + kPressLanguageButton + kPressGerman);
    StartUpToTheMenu();
    EXPECT_EQ(root->Language().Value(), SystemLanguage::German);
    EXPECT_EQ(Text("Main Menu/Content/New Game Button/Caption"), "NEUES SPIEL");
    EXPECT_EQ(Text(kStoreCaption), "Shop");
    Click("Main Menu/Content/New Game Button");
    StepFor(0.5);
    EXPECT_EQ(Text(kBestOfGame), "REKORD 0");
}

// The panel names the block the game in progress plays for, by its number.
TEST_F(SettingsFlowTest, TheNextGoalPanelNamesTheNextBlockOfTheGameInProgress) {
    StartNewGame();
    root->Board().nextBlockGoal.SetValue(8);
    Click("Game Canvas/Top Elements/Home Button");
    StepFor(0.5);
    Click("Main Menu/Content/Menu Screens/Next Goal Button");
    StepFor(0.5);
    ASSERT_EQ(Current(), &root->MenuScreens().nextGoalPopup);
    EXPECT_TRUE(Shown("Next Goal Popup/Content/Panel/Goal Block"));
    EXPECT_FALSE(Shown("Next Goal Popup/Content/Panel/New Game Text"));
    EXPECT_EQ(Text("Next Goal Popup/Content/Panel/Goal Text"), "Reach the 256 block!");
    EXPECT_TRUE(Shown("Next Goal Popup/Content/Hand"));

    engine.Pointer().PushBackKey();
    StepFor(0.5);
    EXPECT_EQ(Current(), &root->Shell().mainMenu) << "the back key closes the panel";
    EXPECT_FALSE(Shown("Next Goal Popup/Content/Hand"));
}

// The store opens from the menu with the remove-ads offer while ads are not bought away,
// and its back button or the back key return to the menu; the leaderboard says it cannot
// load.
TEST_F(SettingsFlowTest, TheStoreAndTheLeaderboardOpenFromTheMenuAndLeadBack) {
    StartUpToTheMenu();
    Click(kStoreButton);
    StepFor(0.5);
    ASSERT_EQ(Current(), &root->MenuScreens().store);
    EXPECT_TRUE(Shown("Store/Content/List/Rows/No Ads Row/Remove Ads"));
    EXPECT_EQ(Text("Store/Content/List/Rows/No Ads Row/Remove Ads/Duration"), "Forever");
    Click("Store/Content/Back Button");
    StepFor(0.5);
    EXPECT_EQ(Current(), &root->Shell().mainMenu);

    root->Ads().boughtNoAds.SetValue(true);
    Click(kStoreButton);
    StepFor(0.5);
    EXPECT_FALSE(Shown("Store/Content/List/Rows/No Ads Row"));
    engine.Pointer().PushBackKey();
    StepFor(0.5);
    EXPECT_EQ(Current(), &root->Shell().mainMenu) << "the back key leaves the store";

    Click("Main Menu/Content/Menu Screens/Leaderboard Button");
    StepFor(0.5);
    ASSERT_EQ(Current(), &root->MenuScreens().leaderboard);
    EXPECT_TRUE(Shown("Leaderboard/Content/Error"));
}

// A purchase or a claim holds the UI's input for as long as it runs.
TEST_F(SettingsFlowTest, ABlockingProcessTurnsTheUiInputOffUntilItEnds) {
    StartUpToTheMenu();
    auto& input = engine.System<engine::ui::EventSystem>();
    ProcessesVariable& blocking = root->MenuScreens().globalInputBlocked;
    blocking.AddProcess("shop_purchase", 1);
    blocking.AddProcess("claiming_resources", 1);
    EXPECT_FALSE(input.IsEnabled());
    blocking.RemoveProcess("shop_purchase", 1);
    EXPECT_FALSE(input.IsEnabled());
    blocking.RemoveProcess("claiming_resources", 1);
    EXPECT_TRUE(input.IsEnabled());
}

} // namespace
