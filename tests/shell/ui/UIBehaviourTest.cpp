/*
 * Checks how views follow the current UI state: when they open and close, who has the focus, which
 * parts stay visible during a transition, and where each transition leaves the content. Tests
 * build views bound to states, activate states or go back, and step a controlled clock to points
 * just before and at the end of a transition. Open state and listeners change at once, while
 * hiding waits for the transition, so many tests assert both before and after a step. The
 * parameterized test runs every transition kind through the same path of showing, hiding and
 * interrupting half way.
 */
#include "UiStateFixture.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "shell/ui/FadeTransition.hpp"
#include "shell/ui/MoveTransition.hpp"
#include "shell/ui/ScaleTransition.hpp"
#include "shell/ui/StateBasedObjectEnabler.hpp"
#include "shell/ui/UIAnimatable.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace shelltest {
namespace {

using Change = AnalyticsRecorder::Change;

class UIBehaviourTest : public UiStateFixture {
protected:
    // The state and transition arguments overwrite whatever the passed settings hold in those two
    // fields. Other fields, such as conditionalRenderForStates, are kept.
    View MakeScreen(UIState& state, TransitionBase* transition = nullptr, UIBehaviourSettings settings = {}) {
        settings.activeStates = {&state};
        settings.transition = transition;
        View view = MakeView(state.Name(), std::move(settings));
        return view;
    }
    // Differs from a screen in two ways: it lies on a higher canvas, and its content is
    // deactivated once it has closed.
    View MakePopup(UIStatePopup& state, TransitionBase* transition = nullptr) {
        UIBehaviourSettings settings;
        settings.activeStates = {&state};
        settings.transition = transition;
        settings.deactivateContent = true;
        return MakeView(state.Name(), std::move(settings), 10);
    }
};

TEST_F(UIBehaviourTest, APopupOverAScreenTakesTheFocusAndBackGivesItBack) {
    View screen = MakeScreen(mainMenu);
    View popup = MakePopup(settingsPopup);
    // Counting starts before the first activation, so the opening of the main menu is included in
    // the totals below.
    CountOpenAndClose(screen);
    CountOpenAndClose(popup);
    mainMenu.Activate();

    settingsPopup.Activate();

    EXPECT_EQ(History(), (std::vector<UIStateBase*>{&mainMenu, &settingsPopup}));
    EXPECT_TRUE(screen.behaviour->IsOpen());
    // A popup takes only the focus: the screen beneath stays open and its content active.
    EXPECT_FALSE(screen.focus->Enabled());
    EXPECT_TRUE(screen.widget->IsActive());
    EXPECT_TRUE(popup.behaviour->IsOpen());
    EXPECT_EQ(popup.behaviour->CurrentActiveState(), &settingsPopup);
    EXPECT_TRUE(popup.widget->IsActive());

    ui.OnBack();

    EXPECT_EQ(History(), (std::vector<UIStateBase*>{&mainMenu}));
    // Each entry holds the previous and the new state. The first has an empty name because no
    // state was current before it.
    EXPECT_EQ(analytics->changes,
              (std::vector<Change>{{"", "MainMenu"}, {"MainMenu", "Settings"}, {"Settings", "MainMenu"}}));
    EXPECT_FALSE(popup.behaviour->IsOpen());
    EXPECT_EQ(popup.behaviour->CurrentActiveState(), nullptr);
    EXPECT_FALSE(popup.widget->IsActive());
    EXPECT_EQ(popup.closes, 1);
    EXPECT_TRUE(screen.focus->Enabled());
    // Still one opening, no closing and one activation: the screen regained the focus without
    // being opened again.
    EXPECT_EQ(screen.opens, 1);
    EXPECT_EQ(screen.closes, 0);
    EXPECT_EQ(screen.widget->activations, 1);
}

TEST_F(UIBehaviourTest, AScreenUnderTheEmptyPopupStaysWithoutFocusUntilItIsCurrentAgain) {
    View screen = MakeScreen(mainMenu);
    View popup = MakePopup(settingsPopup);
    mainMenu.Activate();
    settingsPopup.Activate();

    // Unlike the passive popup tested further down, this one closes the popup that was open, yet
    // the screen stays open without focus.
    emptyPopup.Activate();

    EXPECT_FALSE(popup.behaviour->IsOpen());
    EXPECT_TRUE(screen.behaviour->IsOpen());
    EXPECT_FALSE(screen.focus->Enabled());

    // A single step back is enough to return the focus to the screen, although the settings popup
    // was activated in between.
    ui.OnBack();

    EXPECT_TRUE(screen.focus->Enabled());
}

TEST_F(UIBehaviourTest, AnotherScreenClosesTheScreenAndOpensItself) {
    View menu = MakeScreen(mainMenu);
    View play = MakeScreen(game);
    CountOpenAndClose(menu);
    mainMenu.Activate();

    // A screen replaces a screen, so the menu really closes and its content goes inactive instead
    // of only losing the focus.
    game.Activate();

    EXPECT_FALSE(menu.behaviour->IsOpen());
    EXPECT_EQ(menu.closes, 1);
    EXPECT_FALSE(menu.widget->IsActive());
    EXPECT_TRUE(play.behaviour->IsOpen());
}

TEST_F(UIBehaviourTest, OpenPopupsStayUnderAPassivePopup) {
    View screen = MakeScreen(mainMenu);
    View popup = MakePopup(settingsPopup);
    View passive = MakePopup(toast);
    mainMenu.Activate();
    settingsPopup.Activate();

    // The passive popup lies on top without closing the settings popup, so three views are open at
    // once.
    toast.Activate();

    EXPECT_TRUE(popup.behaviour->IsOpen());
    EXPECT_TRUE(passive.behaviour->IsOpen());
    EXPECT_TRUE(screen.behaviour->IsOpen());
    EXPECT_FALSE(screen.focus->Enabled());

    // Removes only the top entry; the popup beneath was open all along.
    ui.OnBack();

    EXPECT_FALSE(passive.behaviour->IsOpen());
    EXPECT_TRUE(popup.behaviour->IsOpen());
}

TEST_F(UIBehaviourTest, ClosingFlagsAndTellsAtOnceAndHidesAfterTheTransition) {
    FadeTransition fade(0.25f);
    MakeScreen(mainMenu);
    View popup = MakePopup(settingsPopup, &fade);
    mainMenu.Activate();
    settingsPopup.Activate();
    Step();
    // Starts as true, so the check fails both when the listener never runs and when it runs while
    // the popup still counts as open.
    bool openWhenTold = true;
    popup.behaviour->onClose().Add([&] { openWhenTold = popup.behaviour->IsOpen(); });

    ui.OnBack();

    EXPECT_FALSE(openWhenTold);
    // During the closing only the parts disabled before a transition are off. Canvas, content and
    // the parts disabled on close must stay, or there would be nothing left to fade.
    EXPECT_FALSE(popup.transition->Enabled());
    EXPECT_TRUE(popup.canvas->Enabled());
    EXPECT_TRUE(popup.closed->Enabled());
    EXPECT_TRUE(popup.content->ActiveSelf());
    // Empty while the transition runs: the popup is neither settled on screen nor settled off it.
    // It becomes false once the fade has ended.
    EXPECT_EQ(popup.behaviour->RenderingOnScreen(), std::nullopt);

    Step(0.25);

    EXPECT_FALSE(popup.canvas->Enabled());
    EXPECT_FALSE(popup.closed->Enabled());
    EXPECT_FALSE(popup.content->ActiveSelf());
    EXPECT_EQ(popup.behaviour->RenderingOnScreen(), false);
}

TEST_F(UIBehaviourTest, ReopeningDuringTheCloseKeepsThePopupShown) {
    FadeTransition fade(0.25f);
    MakeScreen(mainMenu);
    View popup = MakePopup(settingsPopup, &fade);
    mainMenu.Activate();
    settingsPopup.Activate();
    ui.OnBack();
    Step(0.1);

    settingsPopup.Activate();
    // The close began 0.35 seconds ago and would have hidden the popup after 0.25. The popup is
    // still shown, so reopening must have cancelled that pending hide.
    Step(0.25);

    EXPECT_TRUE(popup.behaviour->IsOpen());
    EXPECT_TRUE(popup.canvas->Enabled());
    EXPECT_TRUE(popup.closed->Enabled());
    EXPECT_TRUE(popup.content->ActiveSelf());
}

// The popup queue shows its next popup from onClose; that may be the popup just closed.
TEST_F(UIBehaviourTest, AListenerOfTheCloseMayOpenThePopupAgain) {
    FadeTransition fade(0.25f);
    MakeScreen(mainMenu);
    View popup = MakePopup(settingsPopup, &fade);
    mainMenu.Activate();
    settingsPopup.Activate();
    bool requeued = false;
    popup.behaviour->onClose().Add([&] {
        // Reopens once only; otherwise every later close would open the popup again.
        if (!requeued) {
            requeued = true;
            settingsPopup.Activate();
        }
    });

    // The listener activates the state while this call is still closing the popup. The outer close
    // must not then overwrite the new opening, neither the active state nor, after the fade time,
    // the canvas.
    ui.OnBack();
    Step(0.3);

    EXPECT_EQ(ui.CurrentState(), &settingsPopup);
    EXPECT_TRUE(popup.behaviour->IsOpen());
    EXPECT_EQ(popup.behaviour->CurrentActiveState(), &settingsPopup);
    EXPECT_TRUE(popup.canvas->Enabled());
}

TEST_F(UIBehaviourTest, BeforeTransitionPartsReturnOnlyOnceTheOpeningHasEnded) {
    FadeTransition fade(0.25f);
    View menu = MakeScreen(mainMenu, &fade);
    MakeScreen(game, &fade);
    mainMenu.Activate();
    game.Activate();
    EXPECT_FALSE(menu.transition->Enabled());

    ui.OnBack_Screen();
    // The opening takes 0.25 seconds. At 0.2 the parts are still off, and the further 0.05 reaches
    // the end and brings them back.
    Step(0.2);
    EXPECT_FALSE(menu.transition->Enabled());
    Step(0.05);
    EXPECT_TRUE(menu.transition->Enabled());

    // Closed again before its opening ended: they stay off.
    game.Activate();
    mainMenu.Activate();
    game.Activate();
    // Long enough to pass the moment when the interrupted opening would have ended. If its
    // completion still ran, it would switch the parts on in a closed screen.
    Step(0.3);
    EXPECT_FALSE(menu.transition->Enabled());
}

// No state is activated at all, so this covers the position a view takes by itself at start.
TEST_F(UIBehaviourTest, AClosedScreenStartsHiddenAndStopsDrawingShortlyAfter) {
    FadeTransition fade(0.25f);
    View menu = MakeScreen(mainMenu, &fade);
    Step();

    EXPECT_FALSE(menu.closed->Enabled());
    // The content is parked far to the side, so it can't be seen although the canvas is still
    // enabled for a short while.
    EXPECT_FLOAT_EQ(menu.content->GetComponent<engine::ui::RectTransform>()->LocalPosition().x, 10000.0f);
    EXPECT_TRUE(menu.canvas->Enabled());
    Step(0.3);
    EXPECT_FALSE(menu.canvas->Enabled());
}

// Writes each call into a log shared by several instances, so the order between them can be
// checked. The log is held by reference and must outlive the components.
class RecordingAnimatable : public UIAnimatable {
public:
    explicit RecordingAnimatable(std::vector<std::string>& log) : _log(log) {}
    void Open(int index, float duration) override {
        // std::to_string prints a float with six decimals, so a duration of 0.5 appears as
        // "0.500000".
        _log.push_back("open " + std::to_string(index) + " " + std::to_string(duration));
    }
    void Close(int index) override { _log.push_back("close " + std::to_string(index)); }

private:
    std::vector<std::string>& _log;
};

TEST_F(UIBehaviourTest, ContentActivationReachesAnimatablesInOrder) {
    ScaleTransition scale(0.5f);
    std::vector<std::string> log;
    MakeScreen(mainMenu);
    UIBehaviourSettings settings;
    settings.activeStates = {&settingsPopup};
    settings.transition = &scale;
    MakeView("Popup", std::move(settings), 10, [&log](View& view) {
        view.content->CreateChild("First").AddComponent<RecordingAnimatable>(log);
        view.content->CreateChild("Second").AddComponent<RecordingAnimatable>(log);
    });
    mainMenu.Activate();

    settingsPopup.Activate();
    // No step is made before the log is checked, so the close calls must come at once and not
    // after the transition.
    ui.OnBack();

    // The index follows the order of the children, and the duration is that of the popup's
    // transition.
    EXPECT_EQ(log, (std::vector<std::string>{"open 0 0.500000", "open 1 0.500000", "close 0", "close 1"}));
}

TEST_F(UIBehaviourTest, AFullScreenStateHidesTheCanvasBeneathOnceItHasOpened) {
    FadeTransition fade(0.2f);
    UIBehaviourSettings settings;
    // The menu names the states under which its canvas needn't be drawn. It is the covered view
    // that carries this setting, not the shop popup.
    settings.conditionalRenderForStates = {&shopPopup};
    View menu = MakeScreen(mainMenu, nullptr, std::move(settings));
    MakePopup(shopPopup, &fade);
    mainMenu.Activate();
    Step(0.3);

    shopPopup.Activate();
    // The shop fades in over 0.2 seconds. At 0.15 the menu can still be seen through it and must
    // be drawn; at 0.2 it is covered and its canvas goes off, though it remains open.
    Step(0.15);
    EXPECT_TRUE(menu.canvas->Enabled());
    Step(0.05);
    EXPECT_FALSE(menu.canvas->Enabled());
    EXPECT_TRUE(menu.behaviour->IsOpen());

    ui.OnBack();
    // No step before this check: the canvas has to be back as soon as the shop starts to fade out.
    EXPECT_TRUE(menu.canvas->Enabled());
}

// How each transition leaves the content at rest, half way in, and gone.
struct TransitionCase {
    const char* name;
    // A factory, so each test run owns a new transition and the cases share no state.
    std::function<std::unique_ptr<TransitionBase>()> make;
    std::function<void(const View&)> expectShown;
    std::function<void(const View&)> expectHalfShown;
    std::function<void(const View&)> expectHidden;
};

engine::ui::RectTransform& ContentOf(const View& view) {
    return *view.content->GetComponent<engine::ui::RectTransform>();
}
// The alpha belongs to the group on the view's root, while position and scale are read from the
// content.
float AlphaOf(const View& view) {
    return view.root->GetComponent<engine::ui::CanvasGroup>()->Alpha();
}

void ExpectAtOrigin(const View& view) {
    EXPECT_FLOAT_EQ(ContentOf(view).LocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(ContentOf(view).LocalPosition().y, 0.0f);
}

class TransitionTest : public UiStateFixture, public ::testing::WithParamInterface<TransitionCase> {};

// Each resting position is reached twice, through the timed transition and through the instant
// calls, and has to be the same both ways.
TEST_P(TransitionTest, ShowsAndHidesTheContent) {
    const std::unique_ptr<TransitionBase> transition = GetParam().make();
    UIBehaviourSettings menu;
    menu.activeStates = {&mainMenu};
    menu.transition = transition.get();
    // Copied before `menu` is moved into its view below; after the move its fields could no longer
    // be relied on. Both views share the one transition object.
    UIBehaviourSettings play = menu;
    play.activeStates = {&game};
    MakeView("Menu", std::move(menu));
    View view = MakeView("Game", std::move(play));
    Step();
    game.Activate();
    Step(transition->duration);
    GetParam().expectShown(view);

    mainMenu.Activate();
    // Activating the main menu closes the game view. One frame more than the duration is given
    // before the content must be hidden.
    Step(transition->duration);
    Step();
    GetParam().expectHidden(view);

    game.Activate();
    // With a duration of 0.3 this stops at 0.15, and the second half then has to finish the same
    // opening.
    Step(transition->duration / 2);
    GetParam().expectHalfShown(view);
    Step(transition->duration / 2);
    GetParam().expectShown(view);

    // No steps follow the instant calls, so the content must be in its final place when they
    // return.
    view.behaviour->InstantHide();
    GetParam().expectHidden(view);
    view.behaviour->InstantShow();
    GetParam().expectShown(view);
}

// Moves start one screen size plus a margin of 100 away, on a screen of 1080 by 1920. Half the
// time covers half the way: 1180 / 2 = 590 to the right and -2020 / 2 = -1010 downwards. The small
// tolerances allow for rounding in the accumulated time.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TransitionTest,
    ::testing::Values(
        TransitionCase{
            "Fade", [] { return std::make_unique<FadeTransition>(0.3f); },
            [](const View& view) {
                ExpectAtOrigin(view);
                EXPECT_FLOAT_EQ(AlphaOf(view), 1.0f);
            },
            [](const View& view) { EXPECT_NEAR(AlphaOf(view), 0.5f, 1e-4f); },
            [](const View& view) { EXPECT_FLOAT_EQ(ContentOf(view).LocalPosition().x, 10000.0f); }},
        TransitionCase{"Scale", [] { return std::make_unique<ScaleTransition>(0.3f); },
                       [](const View& view) {
                           ExpectAtOrigin(view);
                           EXPECT_FLOAT_EQ(ContentOf(view).LocalScale().x, 1.0f);
                       },
                       // Out-back overshoots: past half way at half time.
                       [](const View& view) { EXPECT_GT(ContentOf(view).LocalScale().x, 0.9f); },
                       [](const View& view) {
                           // Scale parks the content to the side as Fade does, besides shrinking
                           // it to nothing.
                           EXPECT_FLOAT_EQ(ContentOf(view).LocalPosition().x, 10000.0f);
                           EXPECT_FLOAT_EQ(ContentOf(view).LocalScale().x, 0.0f);
                       }},
        TransitionCase{
            "MoveRight",
            [] { return std::make_unique<MoveTransition>(0.3f, MoveTransition::Direction::Right); },
            ExpectAtOrigin,
            [](const View& view) { EXPECT_NEAR(ContentOf(view).LocalPosition().x, 590.0f, 0.1f); },
            [](const View& view) {
                // A move leaves the content just past the screen edge instead of at 10000, and the
                // other axis must not change.
                EXPECT_FLOAT_EQ(ContentOf(view).LocalPosition().x, 1080.0f + 100.0f);
                EXPECT_FLOAT_EQ(ContentOf(view).LocalPosition().y, 0.0f);
            }},
        TransitionCase{
            "MoveBottom",
            [] { return std::make_unique<MoveTransition>(0.3f, MoveTransition::Direction::Bottom); },
            ExpectAtOrigin,
            [](const View& view) { EXPECT_NEAR(ContentOf(view).LocalPosition().y, -1010.0f, 0.1f); },
            [](const View& view) {
                EXPECT_FLOAT_EQ(ContentOf(view).LocalPosition().x, 0.0f);
                EXPECT_FLOAT_EQ(ContentOf(view).LocalPosition().y, -(1920.0f + 100.0f));
            }}),
    [](const ::testing::TestParamInfo<TransitionCase>& kind) { return std::string(kind.param.name); });

TEST_F(UIBehaviourTest, StateBasedObjectShowsItsContentExactlyUnderItsStates) {
    engine::SceneObject& holder = scene().CreateObject("Holder");
    engine::SceneObject& content = holder.CreateChild("Badge");
    // The component sits on the parent, so switching the content off doesn't switch off the object
    // that has to turn it on again.
    holder.AddComponent<StateBasedObjectEnabler>(content, std::vector<UIStateBase*>{&game, &shopPopup});

    // Shown and hidden alternate, so each step needs a real change. The settings popup hides the
    // badge although the game screen was current just before: only the current state counts.
    const std::vector<std::pair<UIStateBase*, bool>> steps{
        {&mainMenu, false}, {&game, true}, {&settingsPopup, false}, {&shopPopup, true}};
    for (const auto& [state, shown] : steps) {
        state->Activate();
        // The state's name is added to the failure text, since all steps share this one check.
        EXPECT_EQ(content.ActiveSelf(), shown) << state->Name();
    }
}

} // namespace
} // namespace shelltest
