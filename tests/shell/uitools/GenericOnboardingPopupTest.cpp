/*
 * Takes an onboarding hint from its trigger to its completion across the checker, the popup and
 * the targets. A hint comes in either by a game start, which goes through the checker, or by a
 * direct request naming text and target. After a delay the popup opens, raises the target above
 * itself and lays its own touch area over it; a press there is passed on to the target's button.
 * On closing, the target is put back as it was and its tutorial name is reported.
 */
#include "../ui/UiStateFixture.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "framework/Dispatcher.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/uitools/GenericOnboardingEvent.hpp"
#include "shell/uitools/OnboardingItem.hpp"
#include "shell/uitools/OnboardingTarget.hpp"
#include "shell/uitools/OnboardingVariable_Checker.hpp"
#include "shell/uitools/UIBehaviour_GenericOnboarding.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::SceneObject;
namespace ui = engine::ui;

// The game screen with a button to point at (and one that already has a canvas of its
// own), and the onboarding popup over it.
class GenericOnboardingPopupTest : public shelltest::UiStateFixture {
protected:
    // The order matters: the targets must exist before the popup is built, because its parts copy
    // their pointers. Game is activated first so that a screen lies under the popup.
    GenericOnboardingPopupTest() {
        scene().CreateObject("Dispatcher").AddComponent<Dispatcher>();
        SceneObject& screen = scene().CreateObject("Screen");
        screen.AddComponent<ui::RectTransform>();
        screen.AddComponent<ui::Canvas>();
        screen.AddComponent<ui::GraphicRaycaster>();
        plainTarget = &AddTarget(screen, "Hammer", {300, 200}, &hammerHint);
        canvasTarget = &AddTarget(screen, "Shop", {800, 1700}, nullptr);
        // Two things set this target apart: a press on it leaves the popups open, and it has a
        // canvas and raycaster of its own, which the popup must borrow and give back, not remove.
        canvasTarget->skipPopupClear = true;
        ownCanvas = &canvasTarget->Owner().AddComponent<ui::Canvas>();
        ownRaycaster = &canvasTarget->Owner().AddComponent<ui::GraphicRaycaster>();

        game.Activate();
        checker.Enable();
        UIBehaviourSettings popupSettings;
        // Ties the view to onboardingState, so the popup is open while that state is shown.
        popupSettings.activeStates = {&onboardingState};
        view = MakeView(
            "Onboarding", std::move(popupSettings), 20, {},
            [this](shelltest::View& built, UIBehaviourSettings settings) -> UIBehaviour& {
                // Runs while the view's root is still inactive. The children are made first
                // because the parts below copy these pointers, and the behaviour must not wake
                // before they are set.
                SceneObject& content = *built.content;
                text = &content.CreateChild("Text").AddComponent<ui::Label>();
                panel = &content.CreateChild("Panel").AddComponent<ui::RectTransform>();
                hand = &content.CreateChild("Hand").AddComponent<ui::RectTransform>();
                SceneObject& area = content.CreateChild("Touch Area");
                area.AddComponent<ui::RectTransform>();
                touchArea = &area.AddComponent<ui::Button>();
                popup = &built.root->AddComponent<UIBehaviour_GenericOnboarding>(
                    std::move(settings),
                    UIBehaviour_GenericOnboarding::Parts{
                        .genericOnboardingEvent = &request,
                        .onboardingChecker = &checker,
                        .onboardingTargets = {plainTarget, canvasTarget},
                        .text = text,
                        .textPanel = panel,
                        .hand = hand,
                        .button = touchArea,
                        .tutorialCompleted = [this](const std::string& name) { completed.push_back(name); },
                        .textOffset = 150,
                        .handOffset = 80,
                        .handMoveOffset = {0, 20, 0},
                        .handMoveDuration = 0.4f});
                return *popup;
            });
        Step();
    }
    // Undoes the Enable in the constructor. The body of a destructor runs before the members go,
    // so gameStart and level still exist at this point.
    ~GenericOnboardingPopupTest() override { checker.Disable(); }

    // Places a 120 by 100 button with its centre counted from the parent's lower left corner. The
    // tutorial name is the object's name with a suffix, as in "Hammer_tutorial". A target with a
    // null variable has no hint of its own and is reached here by a direct request.
    OnboardingTarget& AddTarget(SceneObject& parent, const char* name, engine::Vector2 centre,
                                OnboardingVariable* variable) {
        SceneObject& object = parent.CreateChild(name);
        auto& rect = object.AddComponent<ui::RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetAnchoredPosition(centre);
        rect.SetSizeDelta({120, 100});
        object.AddComponent<ui::Image>();
        // Captures the pointer and not the text, so name must outlive the button; the callers pass
        // string literals.
        object.AddComponent<ui::Button>().OnClick().Add([this, name] { pressed.emplace_back(name); });
        return object.AddComponent<OnboardingTarget>(std::string(name) + "_tutorial", variable);
    }
    // Rounds to the nearest frame: at 60 frames a second, 0.1 seconds gives 6 steps.
    void StepFor(double seconds) { StepFrames(static_cast<int>(seconds / kFrame + 0.5)); }

    // Here ui is the fixture's UI system, which hides the namespace alias of the same name. Before
    // :: only namespaces and types are looked up, so ui::Canvas still finds the alias.
    UIStatePopup onboardingState{"Onboarding", &ui};
    OnboardingVariable hammerHint{"Onboarding_Hammer", OnboardingItem{true, 0, "Smash it"}};
    BoolVariable hammerHintShown{"Onboarding_Hammer_Shown", false};
    IntVariable level{"Level", 1};
    SimpleEvent gameStart;
    GenericOnboardingEvent request;
    // Declared after the event, the level and the variables it is given, since members are
    // initialised in order of declaration.
    OnboardingVariable_Checker checker{gameStart, level, {{&hammerHint, &hammerHintShown}}};
    OnboardingTarget* plainTarget = nullptr;
    OnboardingTarget* canvasTarget = nullptr;
    ui::Canvas* ownCanvas = nullptr;
    ui::GraphicRaycaster* ownRaycaster = nullptr;
    shelltest::View view;
    UIBehaviour_GenericOnboarding* popup = nullptr;
    ui::Label* text = nullptr;
    ui::RectTransform* panel = nullptr;
    ui::RectTransform* hand = nullptr;
    ui::Button* touchArea = nullptr;
    std::vector<std::string> pressed;
    std::vector<std::string> completed;
};

TEST_F(GenericOnboardingPopupTest, AGameStartsHintLiftsItsButtonAndThePressClosesAndDoesWhatTheButtonDoes) {
    gameStart.Invoke();
    // Holds only while kDefaultDelay is longer than 0.1 seconds. The next wait covers the delay
    // and leaves 0.3 seconds for opening.
    StepFor(0.1);
    EXPECT_FALSE(popup->IsOpen()) << "it waits its delay";
    StepFor(UIBehaviour_GenericOnboarding::kDefaultDelay + 0.3);
    ASSERT_EQ(ui.CurrentState(), &onboardingState);
    EXPECT_EQ(text->Text(), "Smash it");
    // This target had no canvas, so one is added that overrides sorting. It gets no raycaster,
    // which leaves touches to the popup's touch area.
    auto* lifted = plainTarget->Owner().GetComponent<ui::Canvas>();
    ASSERT_NE(lifted, nullptr) << "the button gets a canvas of its own";
    EXPECT_TRUE(lifted->OverrideSorting());
    EXPECT_EQ(lifted->SortingOrder(), UIBehaviour_GenericOnboarding::kTargetSortingOrder);
    EXPECT_EQ(plainTarget->Owner().GetComponent<ui::GraphicRaycaster>(), nullptr)
        << "the lifted button is not touched itself";

    // Over the target (one unit a pixel, origin bottom left), the panel above it.
    const auto* area = ui::RectTransform::Of(touchArea->Owner());
    EXPECT_NEAR(area->Position().x, 300, 0.5f);
    EXPECT_NEAR(area->Position().y, 200, 0.5f);
    EXPECT_FLOAT_EQ(area->SizeDelta().x, 120);
    // The target's y of 200 plus the textOffset of 150. The panel follows the target in height
    // only and stays centred across.
    EXPECT_NEAR(panel->Position().y, 350, 0.5f);
    EXPECT_NEAR(panel->LocalPosition().x, 0, 0.5f);
    // handOffset puts the hand at 200 - 80 = 120, and handMoveOffset carries it 20 further down to
    // 100, so at a given moment it may be anywhere between.
    const float handY = hand->Position().y;
    EXPECT_LE(handY, 120.5f);
    EXPECT_GE(handY, 99.5f) << "the hand nudges between 80 and 100 under the target";

    touchArea->OnClick().Invoke();
    // The name is recorded by the target's own click listener, which shows that the touch area
    // passed the press on.
    EXPECT_EQ(pressed, std::vector<std::string>{"Hammer"});
    StepFor(0.5);
    EXPECT_FALSE(popup->IsOpen()) << "the press cleared the popups";
    EXPECT_NE(ui.CurrentState(), &onboardingState);
    EXPECT_EQ(completed, std::vector<std::string>{"Hammer_tutorial"});
    EXPECT_EQ(plainTarget->Owner().GetComponent<ui::Canvas>(), nullptr) << "the added canvas goes";

    gameStart.Invoke();
    StepFor(1.0);
    EXPECT_NE(ui.CurrentState(), &onboardingState) << "a hint shows once";
}

TEST_F(GenericOnboardingPopupTest, ARequestMovesThePopupAndEveryTargetGoesBackAsItWas) {
    // Goes round the checker. The empty text means there is nothing to show in the panel, which is
    // then parked far to the side.
    request.Invoke("", canvasTarget);
    StepFor(UIBehaviour_GenericOnboarding::kDefaultDelay + 0.3);
    ASSERT_EQ(ui.CurrentState(), &onboardingState);
    // The existing canvas is used and its raycaster only disabled, so both objects are still there
    // to be restored.
    EXPECT_EQ(canvasTarget->Owner().GetComponent<ui::Canvas>(), ownCanvas);
    EXPECT_FALSE(ownRaycaster->Enabled());
    EXPECT_GE(panel->LocalPosition().x, UIBehaviour_GenericOnboarding::kFarAway - 1)
        << "no text: the panel waits off screen";

    // A second request while it shows moves it; the first target is given back at once.
    request.Invoke("Smash it", plainTarget);
    StepFor(UIBehaviour_GenericOnboarding::kDefaultDelay + 0.1);
    EXPECT_TRUE(ownCanvas->OverrideSorting() == false && ownRaycaster->Enabled());
    ASSERT_NE(plainTarget->Owner().GetComponent<ui::Canvas>(), nullptr);
    // Back to the first target, which shows that one already given back can be taken again, and
    // that the canvas added to plainTarget goes when the popup moves on.
    request.Invoke("", canvasTarget);
    StepFor(UIBehaviour_GenericOnboarding::kDefaultDelay + 0.1);
    StepFor(0.1);
    EXPECT_EQ(plainTarget->Owner().GetComponent<ui::Canvas>(), nullptr);
    EXPECT_FALSE(ownRaycaster->Enabled());

    touchArea->OnClick().Invoke();
    EXPECT_EQ(pressed, std::vector<std::string>{"Shop"});
    // skipPopupClear keeps the popup open after the press, so the test has to close it with
    // OnBack.
    EXPECT_EQ(ui.CurrentState(), &onboardingState) << "this target keeps the popups";
    ui.OnBack();
    StepFor(0.5);
    // One entry, although three requests were shown: being moved to another target does not count
    // as completing the hint.
    EXPECT_EQ(completed, std::vector<std::string>{"Shop_tutorial"});
    EXPECT_EQ(canvasTarget->Owner().GetComponent<ui::Canvas>(), ownCanvas);
    EXPECT_FALSE(ownCanvas->OverrideSorting());
    EXPECT_TRUE(ownRaycaster->Enabled());
}

} // namespace
