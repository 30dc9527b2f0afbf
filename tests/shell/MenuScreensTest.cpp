/*
 * Puts four pieces of the menus through their visible effects: a switch bound to a variable, the
 * store, the language picker and the next-goal panel. Each test builds its objects with their
 * wiring, activates a state or calls the piece directly, and then reads which objects are active,
 * their colours, texts and positions, and the variables written. For the view-based pieces, the
 * lambda given to MakeView creates the child objects first and adds the behaviour last, so that
 * its settings can point at them.
 */
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Toggle.hpp"
#include "framework/Dispatcher.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/localization/LocalizationSystem.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/LanguageSelectButton.hpp"
#include "shell/LanguageSelectPopup.hpp"
#include "shell/NextGoalPopupController.hpp"
#include "shell/StorePackView.hpp"
#include "shell/StoreScreen.hpp"
#include "shell/widgets/SwitchToggle.hpp"
#include "ui/UiStateFixture.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace shelltest {
namespace {

using Kestrion::Tallyworks::UI::LanguageSelectButton;
using Kestrion::Tallyworks::UI::LanguageSelectPopup;
using Kestrion::Tallyworks::UI::NextGoalPopupController;
using Kestrion::Tallyworks::UI::NextGoalPopupSettings;
using Kestrion::Tallyworks::UI::StorePackView;
using Kestrion::Tallyworks::UI::StoreScreen;
using Kestrion::Tallyworks::UI::StoreScreenSettings;
using Kestrion::Utils::ConnectedVariableType;
using Kestrion::Utils::SwitchToggle;
using Kestrion::Utils::SwitchToggleSettings;

// The least a pack can be: a code to match a purchase against. The index is ignored, as nothing
// here reads a pack's place in the list.
class Pack : public StorePackView {
public:
    explicit Pack(std::string code) : _code(std::move(code)) {}
    std::string PackCode() const override { return _code; }
    void SetIndex(int /*index*/) override {}

private:
    std::string _code;
};

class MenuScreensTest : public UiStateFixture {
protected:
    // References to components that belong to the scene's objects, so they are valid only as long
    // as those objects are.
    struct Switch {
        engine::ui::Toggle& toggle;
        engine::ui::RectTransform& highlight;
    };

    // The type tells the switch which of the two variable pointers to use, so the other one may be
    // null. Both are null for a switch without a variable, which starts off.
    Switch MakeSwitch(ConnectedVariableType type, BoolVariable* flag, IntVariable* number) {
        engine::SceneObject& object = scene().CreateObject("Switch");
        object.AddComponent<engine::ui::RectTransform>();
        auto& toggle = object.AddComponent<engine::ui::Toggle>();
        auto& highlight = object.CreateChild("Highlight").AddComponent<engine::ui::RectTransform>();
        SwitchToggleSettings settings;
        settings.toggle = &toggle;
        settings.activeStateTransform = &highlight;
        settings.uiSystem = &ui;
        settings.updateVisualsForState = &settingsPopup;
        settings.connectedVarType = type;
        settings.connectedVariable = flag;
        settings.connectedIntVariable = number;
        settings.onClick = [this] { ++clicks; };
        // Added last, once the toggle and the highlight exist and are in the settings. Callers
        // read the switch right after this returns, without stepping a frame, so the first drawing
        // has to be done by then.
        object.AddComponent<SwitchToggle>(std::move(settings));
        return {toggle, highlight};
    }

    // The highlight covers the left half when the switch is on. Comparing for equality works
    // because 0.5 has an exact binary form.
    static bool HighlightOnLeft(const engine::ui::RectTransform& highlight) {
        return highlight.AnchorMax().x == 0.5f;
    }

    int clicks = 0;
};

// The switch starts from its variable, an int one being on at 0; a flip writes the
// variable in its own form, and the settings' state redraws it from a value written
// elsewhere.
TEST_F(MenuScreensTest, ASwitchReadsAndWritesItsBoolOrIntVariable) {
    BoolVariable flag{"flag", true};
    IntVariable number{"number", 1};
    struct Case {
        const char* name;
        ConnectedVariableType type;
        BoolVariable* flag;
        IntVariable* number;
        bool startsOn;
    };
    // The int variable starts at 1, which means off, so its flip turns the switch on and stores 0.
    // The bool one goes the other way, from true to false.
    for (const Case& c : {Case{"bool on", ConnectedVariableType::Bool, &flag, nullptr, true},
                          Case{"int 1", ConnectedVariableType::Int, nullptr, &number, false},
                          Case{"no variable", ConnectedVariableType::Bool, nullptr, nullptr, false}}) {
        const Switch made = MakeSwitch(c.type, c.flag, c.number);
        EXPECT_EQ(made.toggle.IsOn(), c.startsOn) << c.name;
        EXPECT_EQ(HighlightOnLeft(made.highlight), c.startsOn) << c.name;
        // Flips through the toggle, as a player would, and the highlight has to follow at once,
        // without a frame in between.
        made.toggle.SetIsOn(!c.startsOn);
        EXPECT_EQ(HighlightOnLeft(made.highlight), !c.startsOn) << c.name;
    }
    EXPECT_FALSE(flag.Value());
    EXPECT_EQ(number.Value(), 0) << "on is written as 0";
    // One click for each of the three flips: reading the starting value must not count as a click.
    EXPECT_EQ(clicks, 3);

    // The flag is false after the loop, so this switch starts off. Writing true from outside
    // leaves it unchanged until the settings state is activated, which is when it reads the
    // variable again.
    const Switch again = MakeSwitch(ConnectedVariableType::Bool, &flag, nullptr);
    flag.SetValue(true);
    EXPECT_FALSE(again.toggle.IsOn());
    settingsPopup.Activate();
    EXPECT_TRUE(again.toggle.IsOn());
    EXPECT_TRUE(HighlightOnLeft(again.highlight));
}

// The free-diamonds row needs a ready ad; the remove-ads row is gone once ads are bought
// away, whatever the switch says. A purchase starts the fly-in at its own pack only.
TEST_F(MenuScreensTest, TheStoreShowsItsRowsByAdsAndPurchasesAndFliesFromTheBoughtPack) {
    // Stays true for the whole test, so when the remove-ads row disappears it is the purchase that
    // hides it.
    BoolVariable showNoAds{"show_no_ads", true};
    BoolVariable bought{"bought", false};
    StringEvent purchased;
    Vector3ActionActionFloatEvent flyIn;
    std::vector<engine::Vector3> flights;
    // Keeps only the starting point of each flight; the two callbacks that come with it are never
    // called.
    flyIn.Subscribe([&flights](engine::Vector3 at, const std::function<void()>&,
                               const std::function<void(float)>&) { flights.push_back(at); });
    bool adReady = false;
    engine::SceneObject* adsRow = nullptr;
    engine::SceneObject* noAdsRow = nullptr;
    UIBehaviourSettings settings;
    settings.activeStates = {&shopPopup};
    View view =
        MakeView("Store", std::move(settings), 0, {}, [&](View& made, UIBehaviourSettings s) -> UIBehaviour& {
            adsRow = &made.content->CreateChild("Ads");
            noAdsRow = &made.content->CreateChild("No Ads");
            engine::SceneObject& pack = made.content->CreateChild("Pack");
            pack.AddComponent<engine::ui::RectTransform>().SetAnchoredPosition({0, -300});
            StoreScreenSettings store;
            // Captures the local by reference, so setting it later changes the answer the store
            // gets at its next opening.
            store.isRewardedAdReady = [&adReady] { return adReady; };
            store.purchaseSucceededEvent = &purchased;
            store.adsRow = adsRow;
            store.noAdsRow = noAdsRow;
            store.packs = {&pack.AddComponent<Pack>("diamonds_100")};
            store.showNoAdsIapVariable = &showNoAds;
            store.noAdsBought = &bought;
            store.onPlayDiamondsAnimation = &flyIn;
            return made.root->AddComponent<StoreScreen>(std::move(s), std::move(store));
        });
    shopPopup.Activate();
    EXPECT_FALSE(adsRow->ActiveSelf());
    EXPECT_TRUE(noAdsRow->ActiveSelf());

    // The store is closed while both values change, and the rows have to be right as soon as it
    // opens again.
    ui.OnBack();
    adReady = true;
    bought.SetValue(true);
    shopPopup.Activate();
    EXPECT_TRUE(adsRow->ActiveSelf());
    EXPECT_FALSE(noAdsRow->ActiveSelf());

    // A code that matches no listed pack has no place to fly from, so the count stays at zero.
    purchased.Invoke("no_such_pack");
    EXPECT_TRUE(flights.empty());
    purchased.Invoke("diamonds_100");
    EXPECT_EQ(flights.size(), 1U);
    // Before the events it listens to go.
    view.root->Destroy();
    // Runs while the local events are still alive, so anything the destruction leaves to the next
    // frame can still reach them.
    Step();
}

// A pick writes the language even when it is the current one, and marks out the button
// of the current language only.
TEST_F(MenuScreensTest, TheLanguagePickerWritesThePickAndMarksTheCurrentLanguage) {
    // Written before the localization system is constructed, since nothing later in the test tells
    // it to load them. Both languages hold the same two keys, so a redraw changes the wording of
    // the same labels.
    WriteResource("GameConfig_Localization", R"({
        "supportedLanguages": [{"language": "English", "codes": ["en"]}, {"language": "German", "codes": ["de"]}],
        "languageData": {"English": "English", "German": "German"}, "fonts": {}})");
    WriteResource("English", R"({"english": "English", "german": "German"})");
    WriteResource("German", R"({"english": "Englisch", "german": "Deutsch"})");
    engine.PersistentScene().CreateObject("Dispatcher").AddComponent<Dispatcher>();
    LanguageVariable language{"language", SystemLanguage::English};
    LocalizationSystem localization(language, nullptr);
    int writes = 0;
    std::vector<LanguageSelectButton*> buttons;
    std::vector<engine::ui::Label*> labels;
    const engine::Color gold{1, 0.8f, 0.2f, 1};
    UIBehaviourSettings settings;
    settings.activeStates = {&settingsPopup};
    View view = MakeView(
        "Picker", std::move(settings), 0, {}, [&](View& made, UIBehaviourSettings s) -> UIBehaviour& {
            // The order fixes the indexes used below: 0 is English and 1 is German, in the labels
            // as in the buttons.
            for (SystemLanguage each : {SystemLanguage::English, SystemLanguage::German}) {
                engine::SceneObject& object = made.content->CreateChild(std::string(LanguageName(each)));
                auto& button = object.AddComponent<engine::ui::Button>();
                auto& label = object.AddComponent<engine::ui::Label>();
                labels.push_back(&label);
                // The parts refer to the button and label added just above, so those must come
                // first. Gold marks the current language and white the others.
                buttons.push_back(&object.AddComponent<LanguageSelectButton>(
                    LanguageSelectButton::Parts{button, label, gold, engine::Color::White(), localization,
                                                TextCase::AsIs},
                    each));
            }
            return made.root->AddComponent<LanguageSelectPopup>(std::move(s), language, buttons);
        });
    settingsPopup.Activate();
    EXPECT_EQ(labels[1]->Text(), "German");
    EXPECT_EQ(labels[0]->GetColor(), gold);

    // Subscribed only after the picker has opened, so the count covers the two picks and nothing
    // that happened while it was being set up.
    language.Subscribe([&writes] { ++writes; });
    buttons[1]->GetButton().OnClick().Invoke();
    // The second pick repeats the current language. It has to write and notify all the same, which
    // is why two writes are expected below.
    buttons[1]->GetButton().OnClick().Invoke();
    Step();
    EXPECT_EQ(language.Value(), SystemLanguage::German);
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(labels[0]->GetColor(), engine::Color::White());
    EXPECT_EQ(labels[1]->GetColor(), gold);
    EXPECT_EQ(labels[0]->Text(), "Englisch") << "the names are redrawn in the new language";
    (void)view;
}

// The goal's parts show only for a game in progress; the hand goes where the button to
// press is and fades in as the panel opens.
TEST_F(MenuScreensTest, TheNextGoalPanelShowsTheGoalOnlyForAGameInProgress) {
    engine::SceneObject* goal = nullptr;
    engine::ui::RectTransform* hand = nullptr;
    engine::ui::CanvasGroup* handGroup = nullptr;
    UIBehaviourSettings settings;
    settings.activeStates = {&settingsPopup};
    View view =
        MakeView("Goal", std::move(settings), 0, {}, [&](View& made, UIBehaviourSettings s) -> UIBehaviour& {
            goal = &made.content->CreateChild("Goal");
            engine::SceneObject& handObject = made.content->CreateChild("Hand", false);
            hand = &handObject.AddComponent<engine::ui::RectTransform>();
            handGroup = &handObject.AddComponent<engine::ui::CanvasGroup>();
            // Starts fully transparent, so the alpha of 1 read after 30 frames has to come from
            // the fade.
            handGroup->SetAlpha(0);
            NextGoalPopupSettings panel;
            panel.animatedHandCanvasGroup = handGroup;
            panel.animatedHandContainer = hand;
            // The test never activates this state itself: it relies on ShowPanel to open the panel
            // and on OnBack to close it.
            panel.panelState = &settingsPopup;
            panel.nextGoalObjects = {goal};
            // The two places differ in x, 10 against 30, so reading x alone tells which of them
            // was used.
            panel.animatedHandPositionNewGame = {10, 20, 0};
            panel.animatedHandPositionContinueGame = {30, 40, 0};
            return made.root->AddComponent<NextGoalPopupController>(std::move(s), std::move(panel));
        });
    auto& controller = static_cast<NextGoalPopupController&>(*view.behaviour);
    // True stands for a new game, so the goal is hidden and the hand goes to the first place. Both
    // are checked without a step, as only the fade takes frames.
    controller.ShowPanel(true);
    EXPECT_FALSE(goal->ActiveSelf());
    EXPECT_EQ(hand->LocalPosition().x, 10);
    EXPECT_TRUE(hand->Owner().ActiveSelf());
    StepFrames(30);
    EXPECT_FLOAT_EQ(handGroup->Alpha(), 1.0f);

    ui.OnBack();
    // Closing also gets 30 frames, after which the hand's object must be inactive and not merely
    // transparent.
    StepFrames(30);
    EXPECT_FALSE(hand->Owner().ActiveSelf());
    // The same controller is used again: the goal hidden by the first call has to come back, and
    // the hand has to move from 10 to 30.
    controller.ShowPanel(false);
    EXPECT_TRUE(goal->ActiveSelf());
    EXPECT_EQ(hand->LocalPosition().x, 30);
}

} // namespace
} // namespace shelltest
