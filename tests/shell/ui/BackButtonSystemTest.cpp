/*
 * Runs the back-button system against real views and checks what a single back press leads to: a
 * click on a back button, a question about quitting, or nothing. The fixture owns the two popup
 * events and the system and records each question raised. Tests write the settings, activate
 * states to build the UI history, then call Check or AskQuit. The popup tests add a real generic
 * popup listening to the same events, so a press can be followed from the system through
 * localization to the finished buttons. The last test builds the engine and registry itself and
 * starts everything from configuration files.
 */
#include "shell/ui/BackButtonSystem.hpp"

#include "UiStateFixture.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "framework/Dispatcher.hpp"
#include "framework/events/PopupEvent.hpp"
#include "framework/localization/TextCase.hpp"
#include "framework/systems/KestrionSystemsInitializer.hpp"
#include "framework/systems/KestrionSystemsRegistry.hpp"
#include "shell/ui/BackButtonObject.hpp"
#include "shell/ui/FadeTransition.hpp"
#include "shell/ui/UIBehaviour_GenericPopup.hpp"
#include "shell/ui/UIButton_Back.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace shelltest {
namespace {

using engine::SceneObject;

// One raised popupOpen event. The buttons are kept whole, actions included, so a test can run an
// answer later without any popup on screen.
struct QuitQuestion {
    std::string title;
    std::string text;
    std::vector<GenericPopupButton> buttons;
};

class BackButtonTest : public UiStateFixture {
protected:
    // The member `back` is already constructed when this body runs, so the settings written here,
    // or rewritten later by a test, count only because the system reads them after its
    // construction.
    BackButtonTest() {
        WriteResource("GameConfig_BackButton",
                      R"({"quitPlatforms": ["TestOS"], "allowApplicationQuitForStates": ["MainMenu"]})");
        // Records instead of showing, so tests without a popup view can still count questions.
        // GenericPopupTest adds its popup as a second listener on the same event.
        popupOpen.Subscribe(
            [this](std::string title, std::string text, std::vector<GenericPopupButton> buttons) {
                questions.push_back({std::move(title), std::move(text), std::move(buttons)});
            });
    }

    // A screen or popup with a back button of `kind` centred at `centre` (canvas units
    // from the bottom-left; one pixel each on this screen). The button counts its clicks.
    template <class Kind = BackButtonObject>
    View MakeScreenWithBackButton(UIStateBase& state, int sortingOrder, engine::Vector2 centre, int& clicks,
                                  SceneObject** button = nullptr) {
        UIBehaviourSettings settings;
        settings.activeStates = {&state};
        // The click handler keeps a reference to the caller's counter, so that counter must live
        // as long as the button can be clicked. `centre` and `button` are copied into the builder.
        return MakeView(state.Name(), std::move(settings), sortingOrder, [&, centre, button](View& view) {
            SceneObject& made = MakeBox(*view.content, "Back", centre, {100, 100});
            made.AddComponent<engine::ui::Button>().OnClick().Add([&clicks] { ++clicks; });
            made.AddComponent<Kind>(back);
            if (button != nullptr) {
                *button = &made;
            }
        });
    }

public:
    // Both anchors sit in the parent's bottom-left corner, so the position is measured from that
    // corner and the size delta is the full size. The image gives raycasts something to hit, which
    // lets a box act as a cover. Public, like MakeCanvas, because the arrange lambdas of the reach
    // cases lie outside the class.
    static SceneObject& MakeBox(SceneObject& parent, std::string name, engine::Vector2 centre,
                                engine::Vector2 size) {
        SceneObject& object = parent.CreateChild(std::move(name));
        auto& rect = object.AddComponent<engine::ui::RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetAnchoredPosition(centre);
        rect.SetSizeDelta(size);
        object.AddComponent<engine::ui::Image>();
        return object;
    }

    // A separate root canvas with its own raycaster. Its sorting order alone places it above or
    // below the screens: 20 lies over a screen made with 0.
    SceneObject& MakeCanvas(std::string name, int sortingOrder) {
        SceneObject& object = scene().CreateObject(std::move(name));
        object.AddComponent<engine::ui::RectTransform>();
        object.AddComponent<engine::ui::Canvas>().SetSortingOrder(sortingOrder);
        object.AddComponent<engine::ui::GraphicRaycaster>();
        return object;
    }

protected:
    PopupEvent popupOpen;
    SimpleEvent popupClose;
    // Members are initialized in declaration order, so both events must stay declared above the
    // system that receives them here. "TestOS" is the platform name the quitPlatforms lists are
    // compared with.
    BackButtonSystem back{&ui, {popupOpen, popupClose, "Tallyworks", "TestOS"}};
    std::vector<QuitQuestion> questions;
};

// The buttons span 150 to 250 and 750 to 850 across, so neither covers the other. Both screens are
// open and both buttons could be tapped; only the canvas order, 10 against 5, decides.
TEST_F(BackButtonTest, TheButtonOnTheHighestCanvasIsPressed) {
    int screenClicks = 0;
    int popupClicks = 0;
    MakeScreenWithBackButton(mainMenu, 5, {200, 200}, screenClicks);
    MakeScreenWithBackButton(settingsPopup, 10, {800, 1700}, popupClicks);
    mainMenu.Activate();
    settingsPopup.Activate();
    // Both must have subscribed, or the popup's button could win simply by being the sole
    // candidate.
    ASSERT_EQ(back.SubscribedBackButtons().size(), 2u);

    back.Check();

    EXPECT_EQ(screenClicks, 0);
    EXPECT_EQ(popupClicks, 1);
    EXPECT_TRUE(questions.empty());
}

TEST_F(BackButtonTest, AClosedScreenLeavesAndItsButtonIsNoLongerPressed) {
    int clicks = 0;
    MakeScreenWithBackButton(settingsPopup, 10, {800, 1700}, clicks);
    mainMenu.Activate();
    settingsPopup.Activate();

    // Goes back through the UI system and not through the button, so the click count stays at 0
    // unless the following Check still finds the closed popup's button.
    ui.OnBack();
    back.Check();

    EXPECT_TRUE(back.SubscribedBackButtons().empty());
    EXPECT_EQ(clicks, 0);
}

TEST_F(BackButtonTest, TheBackKeyClosesAPopupThroughItsBackButton) {
    UIBehaviourSettings settings;
    settings.activeStates = {&settingsPopup};
    View popup = MakeView("Settings", std::move(settings), 10, [this](View& view) {
        SceneObject& made = MakeBox(*view.content, "Back", {800, 1700}, {100, 100});
        // Here the click does real work: UIButton_Back turns it into a step back in the UI system.
        // Check therefore has to travel through the button to change the state.
        made.AddComponent<UIButton_Back>(ui);
        made.AddComponent<BackButtonObject>(back);
    });
    mainMenu.Activate();
    settingsPopup.Activate();

    back.Check();

    EXPECT_EQ(ui.CurrentState(), &mainMenu);
    EXPECT_FALSE(popup.behaviour->IsOpen());
}

// `arrange` changes the scene after the screen has opened, and `pressed` tells whether the button
// must still receive the click.
struct ReachCase {
    const char* name;
    std::function<void(BackButtonTest&, SceneObject& button)> arrange;
    bool pressed;
};

class BackButtonReachTest : public BackButtonTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(BackButtonReachTest, PressesOnlyAButtonThePlayerCouldTap) {
    // Replaces the fixture's settings with an empty platform list, so a case whose button can't be
    // pressed doesn't end in a quit question.
    WriteResource("GameConfig_BackButton", R"({"quitPlatforms": []})");
    int clicks = 0;
    SceneObject* button = nullptr;
    MakeScreenWithBackButton(mainMenu, 0, {300, 300}, clicks, &button);
    // Activated before the arrangement, so every case starts from an open screen with a reachable
    // button and differs only in what `arrange` does to it.
    mainMenu.Activate();
    GetParam().arrange(*this, *button);

    back.Check();

    EXPECT_EQ(clicks, GetParam().pressed ? 1 : 0);
}

// Reach is tested at the button's centre. The button covers 250 to 350 on both axes, so its centre
// is (300, 300), and a cover matters only if it lies over that point.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackButtonReachTest,
    ::testing::Values(
        ReachCase{"Uncovered", [](BackButtonTest&, SceneObject&) {}, true},
        ReachCase{"CoveredAtItsCentre",
                  [](BackButtonTest& test, SceneObject&) {
                      // Covers 290 to 310 on both axes, on a canvas above the screen, so it takes
                      // the hit at (300, 300).
                      BackButtonTest::MakeBox(test.MakeCanvas("Cover", 20), "Cover", {300, 300}, {20, 20});
                  },
                  false},
        ReachCase{"CoveredOffItsCentre",
                  [](BackButtonTest& test, SceneObject&) {
                      // Covers 330 to 350, a corner of the button but not its centre, so the
                      // button still counts as reachable.
                      BackButtonTest::MakeBox(test.MakeCanvas("Cover", 20), "Cover", {340, 340}, {20, 20});
                  },
                  true},
        ReachCase{"UnderItsOwnChild",
                  [](BackButtonTest&, SceneObject& button) {
                      // Positions are relative to the button's own corner, so (50, 50) is the
                      // middle of its 100 by 100 area. The icon lies over the centre, but a hit on
                      // a child counts for the button.
                      BackButtonTest::MakeBox(button, "Icon", {50, 50}, {40, 40});
                  },
                  true},
        ReachCase{"Inactive", [](BackButtonTest&, SceneObject& button) { button.SetActive(false); }, false},
        ReachCase{"NotInteractable",
                  [](BackButtonTest&, SceneObject& button) {
                      button.GetComponent<engine::ui::Button>()->SetInteractable(false);
                  },
                  false},
        ReachCase{"WithUiInputOff",
                  [](BackButtonTest&, SceneObject& button) {
                      // Switches UI input off for the whole engine while the button itself stays
                      // active and interactable.
                      button.GetEngine().System<engine::ui::EventSystem>().SetEnabled(false);
                  },
                  false}),
    [](const ::testing::TestParamInfo<ReachCase>& reach) { return std::string(reach.param.name); });

// `config` is the raw text of the settings file, so a case can also supply something that isn't
// JSON.
struct QuitCase {
    const char* name;
    const char* config;
    // In turn: M, G and S make the main menu, the game screen and the settings popup
    // current; B goes back.
    const char* states;
    bool asked;
};

class QuitQuestionTest : public BackButtonTest, public ::testing::WithParamInterface<QuitCase> {};

// No views are made here, so no back button can take the press and the result depends on the
// settings and the state history alone.
TEST_P(QuitQuestionTest, AsksOnlyWherePlatformAndStateAllowIt) {
    WriteResource("GameConfig_BackButton", GetParam().config);
    const std::map<char, UIStateBase*> byLetter{{'M', &mainMenu}, {'G', &game}, {'S', &settingsPopup}};
    for (const char* letter = GetParam().states; *letter != '\0'; ++letter) {
        if (*letter == 'B') {
            ui.OnBack();
        } else {
            // `at` throws on a letter missing from the map, so a typing error in a case fails the
            // test instead of being skipped.
            byLetter.at(*letter)->Activate();
        }
    }

    back.Check();

    EXPECT_EQ(questions.size(), GetParam().asked ? 1u : 0u);
}

// With a state list, the current state must be listed and no popup may remain in the history.
// "MSM" ends on the listed main menu, yet the settings popup still lies beneath it, so nothing is
// asked; "MSB" removes that popup and asks. Without a list the state doesn't matter, and even
// "MS", with a popup on top, asks. Unreadable settings mean no question.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuitQuestionTest,
    ::testing::Values(
        QuitCase{"ListedStateWithoutPopup",
                 R"({"quitPlatforms": ["TestOS"], "allowApplicationQuitForStates": ["MainMenu"]})", "M",
                 true},
        QuitCase{"PopupInTheHistory",
                 R"({"quitPlatforms": ["TestOS"], "allowApplicationQuitForStates": ["MainMenu"]})", "MS",
                 false},
        QuitCase{"PopupClosedByBack",
                 R"({"quitPlatforms": ["TestOS"], "allowApplicationQuitForStates": ["MainMenu"]})", "MSB",
                 true},
        QuitCase{"ScreenOpenedOverAPopup",
                 R"({"quitPlatforms": ["TestOS"], "allowApplicationQuitForStates": ["MainMenu"]})", "MSM",
                 false},
        QuitCase{"StateNotListed",
                 R"({"quitPlatforms": ["TestOS"], "allowApplicationQuitForStates": ["MainMenu"]})", "MG",
                 false},
        QuitCase{"PlatformNotListed",
                 R"({"quitPlatforms": ["OtherOS"], "allowApplicationQuitForStates": ["MainMenu"]})", "M",
                 false},
        QuitCase{"NoStatesListedAnyState", R"({"quitPlatforms": ["TestOS"]})", "MS", true},
        QuitCase{"NoSettings", R"(not json)", "M", false}),
    [](const ::testing::TestParamInfo<QuitCase>& quit) { return std::string(quit.param.name); });

TEST_F(BackButtonTest, TheQuitQuestionOffersYesToQuitAndNoToClose) {
    int closes = 0;
    popupClose.Subscribe([&closes] { ++closes; });

    // Raises the question directly, without the platform and state conditions that Check applies.
    back.AskQuit();

    // Asserted, not expected, because the next lines read the first question and would be invalid
    // on an empty vector. The same holds for the button count below.
    ASSERT_EQ(questions.size(), 1u);
    const QuitQuestion& question = questions.front();
    EXPECT_EQ(question.title, "Tallyworks");
    EXPECT_EQ(question.text, "sys_quit_game");
    ASSERT_EQ(question.buttons.size(), 2u);
    EXPECT_EQ(question.buttons[0].text, "sys_generic_yes");
    EXPECT_EQ(question.buttons[0].color, GenericButtonColor::Blue);
    EXPECT_EQ(question.buttons[1].text, "sys_generic_no");
    EXPECT_EQ(question.buttons[1].color, GenericButtonColor::Green);

    // No runs first, so the quit flag can be seen still unset after it; once Yes has run, that
    // could no longer be told.
    question.buttons[1].action();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(engine.QuitRequested());
    question.buttons[0].action();
    EXPECT_TRUE(engine.QuitRequested());
}

// Answers the localization commands with the key and the case it was asked in.
class FakeLocalization : public Kestrion::Packages::Subsystem::Subsystem {
public:
    // Names the command group this fake answers.
    void AddSupportedCommandGroups() override {
        Commands.emplace_back(typeid(Kestrion::Packages::Subsystem::Localization::LocalizationCommands));
    }
    std::any ExecuteCommand(const Kestrion::Packages::Subsystem::Command& command,
                            const std::any& parameters) override {
        using Kestrion::Packages::Subsystem::Localization::LocalizationCommands;
        // Commands are told apart by address, as each is a single static object. Enabled is
        // answered before the parameters are touched, because the cast below throws unless they
        // hold exactly a pair of string and TextCase.
        if (&command == &LocalizationCommands::Enabled) {
            return true;
        }
        const auto& [key, textCase] = std::any_cast<const std::pair<std::string, TextCase>&>(parameters);
        // The key "sys_generic_yes" asked in upper case gives "<sys_generic_yes upper>", while any
        // other case gives only the brackets. A label thus shows both that it was localized and
        // how.
        return "<" + key + (textCase == TextCase::UPPERCASE ? " upper>" : ">");
    }
};

// Adds a working generic popup to the fixture, wired to the same events as the back-button system.
// A question opens it and popupClose closes it.
class GenericPopupTest : public BackButtonTest {
protected:
    GenericPopupTest() {
        UIBehaviourSettings settings;
        settings.activeStates = {&genericPopup};
        settings.transition = &fade;
        // The first lambda creates the children and the second looks them up by name to fill the
        // popup's settings, so the content has to be built before the behaviour.
        popup = MakeView(
            "GenericPopup", std::move(settings), 30,
            [](View& view) {
                // A marker text: if it is still there after a question, the popup has left the
                // title alone.
                view.content->CreateChild("Title").AddComponent<engine::ui::Label>().SetText("untouched");
                view.content->CreateChild("Description").AddComponent<engine::ui::Label>();
                view.content->CreateChild("Buttons");
            },
            [this](View& view, UIBehaviourSettings behaviour) -> UIBehaviour& {
                return view.root->AddComponent<UIBehaviour_GenericPopup>(
                    std::move(behaviour),
                    GenericPopupSettings{
                        popupOpen,
                        popupClose,
                        genericPopup,
                        view.content->Find("Title")->GetComponent<engine::ui::Label>(),
                        view.content->Find("Description")->GetComponent<engine::ui::Label>(),
                        engine::Prefab{"Button", BuildButton},
                        view.content->Find("Buttons"),
                        {{GenericButtonColor::Blue, blueSprite}, {GenericButtonColor::Green, greenSprite}}});
            });
        // Valid because the factory above returns exactly this type.
        generic = static_cast<UIBehaviour_GenericPopup*>(popup.behaviour);
        // A listed state with no popup in the history, so a plain Check leads to the quit
        // question.
        mainMenu.Activate();
    }

    static void BuildButton(SceneObject& button) {
        button.AddComponent<engine::ui::RectTransform>();
        button.AddComponent<engine::ui::Image>();
        // The template carries an action that fails the test, so buttons made from it must have it
        // replaced by the question's own action, not added to.
        button.AddComponent<engine::ui::Button>().OnClick().Add(
            [] { ADD_FAILURE() << "the template's action ran"; });
        button.CreateChild("Label").AddComponent<engine::ui::Label>();
    }

    static std::string LabelOf(const SceneObject& button) {
        return button.GetComponentInChildren<engine::ui::Label>(true)->Text();
    }
    static engine::render::SpritePtr SpriteOf(const SceneObject& button) {
        return button.GetComponentInChildren<engine::ui::Image>(true)->GetSprite();
    }
    engine::ui::Label& Title() const {
        return *popup.content->Find("Title")->GetComponent<engine::ui::Label>();
    }

    UIStatePopup genericPopup{"GenericPopup", &ui};
    // The tests step by this same length to reach the end of the closing.
    FadeTransition fade{0.2f};
    engine::render::SpritePtr blueSprite = std::make_shared<engine::render::Sprite>();
    engine::render::SpritePtr greenSprite = std::make_shared<engine::render::Sprite>();
    View popup;
    UIBehaviour_GenericPopup* generic = nullptr;
};

TEST_F(GenericPopupTest, ShowsTheQuitQuestionLocalizedAndClosesOnNo) {
    // Must be in place before the question is raised, since the texts asserted below come from it.
    Kestrion::Packages::Subsystem::Facade::Instance()->AddSystem<FakeLocalization>();

    // One call runs the whole chain: the system raises popupOpen, and the popup localizes the
    // texts, builds the buttons and makes its state current.
    back.Check();

    EXPECT_EQ(ui.CurrentState(), &genericPopup);
    EXPECT_TRUE(generic->IsOpen());
    // The title is localized without upper case, unlike the button labels.
    EXPECT_EQ(Title().Text(), "<Tallyworks>");
    const std::vector<SceneObject*> buttons = generic->Buttons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(LabelOf(*buttons[0]), "<sys_generic_yes upper>");
    EXPECT_EQ(SpriteOf(*buttons[0]), blueSprite);
    EXPECT_EQ(LabelOf(*buttons[1]), "<sys_generic_no upper>");
    EXPECT_EQ(SpriteOf(*buttons[1]), greenSprite);
    EXPECT_EQ(buttons[1]->Parent(), popup.content->Find("Buttons"));

    // A click on No raises popupClose, which takes the UI back to the main menu.
    buttons[1]->GetComponent<engine::ui::Button>()->OnClick().Invoke();

    EXPECT_EQ(ui.CurrentState(), &mainMenu);
    EXPECT_FALSE(generic->IsOpen());
    // The popup counts as closed at once, but its buttons are expected gone only after the 0.2
    // second fade and one further frame.
    Step(0.2);
    Step();
    EXPECT_TRUE(generic->Buttons().empty());
}

TEST_F(GenericPopupTest, WithoutLocalizationShowsKeysAndKeepsTheTexts) {
    back.AskQuit();
    // A second question while the popup is open must replace the first: two buttons, not four, and
    // a single history entry for the popup.
    back.AskQuit();
    Step();

    const std::vector<SceneObject*> buttons = generic->Buttons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(LabelOf(*buttons[0]), "sys_generic_yes");
    // Labels fall back to the raw keys, while the title keeps the text it already had.
    EXPECT_EQ(Title().Text(), "untouched");
    EXPECT_EQ(History(), (std::vector<UIStateBase*>{&mainMenu, &genericPopup}));
}

// The start-up sequence makes both systems; the back-button system finds the UI system
// among its dependencies, and the dispatcher's back key reaches it.
TEST(BackButtonSystemRegistration, StartsFromTheSequenceAndHearsTheBackKey) {
    engine::ManualClock clock;
    const testsupport::TempFolder folder("tallyworks-shell-registration");
    const std::filesystem::path& root = folder.Path();
    // The back-button system is listed before the UI system it depends on, so the start order has
    // to come from the dependencies. Each temporary stream closes at the end of its statement, so
    // the file is complete before the engine reads it.
    std::ofstream(root / "GameConfig_Systems.json") << R"({"systems": [
        {"name": "BackButtonSystem", "dependencies": ["UISystem"]}, {"name": "UISystem"}]})";
    // No states are listed, so the question may be asked without activating one first.
    std::ofstream(root / "GameConfig_BackButton.json") << R"({"quitPlatforms": ["TestOS"]})";
    engine::EngineOptions options;
    options.clock = &clock;
    options.resourceRoot = root;
    engine::Engine engine(options);
    engine.ActiveScene().CreateObject("Dispatcher").AddComponent<Dispatcher>();
    PopupEvent popupOpen;
    SimpleEvent popupClose;
    int questions = 0;
    popupOpen.Subscribe(
        [&questions](std::string, std::string, std::vector<GenericPopupButton>) { ++questions; });
    SimpleEvent start;
    SimpleEvent done;
    KestrionSystemsInitializer initializer{start, done};
    KestrionSystemsRegistry registry;
    UISystem::Register(registry);
    BackButtonSystem::Register(registry, {popupOpen, popupClose, "Tallyworks", "TestOS"});
    // Both systems are registered by now, so the names in the configuration can be matched to
    // them.
    registry.Configure(initializer, engine.GetResources());

    start.Invoke();
    // Starting is spread over frames, so the sequence gets three before it must be complete.
    engine.StepFrames(3, 1.0 / 60);
    ASSERT_TRUE(initializer.AllSystemsInitialized());
    // The registry hands out a base pointer. The cast gives null both for a missing system and for
    // one of another type.
    auto* back = dynamic_cast<BackButtonSystem*>(registry.Find(BackButtonSystem::kName));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetUISystem(), registry.Find(UISystem::kName));

    Dispatcher::Instance()->RaiseBackKey();
    engine.Step(1.0 / 60);

    EXPECT_EQ(questions, 1);
    // Shut down by hand while the registry, initializer and events still exist; as later locals
    // they would otherwise be destroyed before the engine.
    engine.Shutdown();
    // The facade is shared by the whole process, so leaving it would carry its systems into the
    // next test.
    Kestrion::Packages::Subsystem::Facade::RemoveInstance();
}

} // namespace
} // namespace shelltest
