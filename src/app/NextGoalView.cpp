/*
 * Assembles the next-goal popup once and leaves its running to the NextGoalPopupController put on
 * its canvas. The frame comes first, then two alternative contents in the same spot of the panel:
 * the goal block with its text, handed to the controller, and the invitation to a new game,
 * switched by a toggler on the board's gameInProgress. The hand hangs beside the panel and starts
 * invisible. Closing goes through the UI system's OnBack, whether the dim or the cross is pressed.
 */
#include "app/NextGoalView.hpp"

#include "app/BlockTile.hpp"
#include "app/GameRoot.hpp"
#include "app/PopupViews.hpp"
#include "app/UiParts.hpp"
#include "board/LocalizedTextWithKeySelection_GenericVariableAsPowerOfTwo.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "shell/NextGoalPopupController.hpp"
#include "shell/ui/UISystem.hpp"
#include "shell/widgets/BoolVariable_MultipleObjectesToggler.hpp"

namespace app {
namespace {

using engine::SceneObject;
using Kestrion::Tallyworks::UI::NextGoalPopupController;
using Kestrion::Tallyworks::UI::NextGoalPopupSettings;
namespace ui = engine::ui;

// Over the menu, under the settings.
constexpr int kNextGoalSortingOrder = 12;
// The panel sits in the upper half, clear of the menu's main button the hand points at.
constexpr engine::Vector2 kPanelSize{560, 470};
constexpr float kPanelAboveMiddle = 250;
constexpr TextSlot kTitle{46, 64, 60};
constexpr TextSlot kHint{28, 420, 40};
constexpr float kGoalBlockEdge = 170;
constexpr float kGoalBlockFromTop = 210;
constexpr TextSlot kGoalText{34, 340, 50};
// Shares the goal block's place: this text covers 155 to 305 from the panel's top, the block 125
// to 295, so the two must not show together.
constexpr TextSlot kNewGameText{34, 230, 150};
// Just under the main button's right end, from the screen's middle.
constexpr engine::Vector3 kHandAtMainButton{150, -275, 0};
constexpr float kHandSize = 96;

} // namespace

NextGoalPopupController& BuildNextGoalPopup(engine::Scene& scene, GameRoot& root) {
    MenuScreensAssets& screens = root.MenuScreens();
    BoardAssets& board = root.Board();
    PopupFrame frame = AddPopupFrame(scene, "Next Goal Popup", kNextGoalSortingOrder, kPanelSize);
    // Moves the centred panel up by 250; at 470 high it then spans 15 to 485 above the middle,
    // which leaves the hand's spot at -275 uncovered.
    ui::RectTransform::Of(frame.panel)->SetAnchoredPosition({0, kPanelAboveMiddle});
    UISystem* system = root.Ui();
    // The path has to match the names AddPopupFrame gives its children, as the button goes
    // straight on the object found.
    SceneObject* dim = frame.canvas.Find("Content/Dim");
    dim->AddComponent<ui::Button>().OnClick().Add([system] { system->OnBack(); });
    AddCloseCross(frame.panel, root, [system] { system->OnBack(); });

    AddPanelTitle(frame.panel, kTitle, root, "next_goal_title");
    ui::Label& hint = AddPanelText(frame.panel, "Hint", kHint);
    ui_parts::Localize(hint, root.Localization(), "next_goal_hint");

    SceneObject& block = frame.panel.CreateChild("Goal Block");
    ui_parts::Centred(block, {kGoalBlockEdge, kGoalBlockEdge}, kGoalBlockFromTop);
    BlockTile::AddTo(block, kGoalBlockEdge, &board.nextBlockGoal);
    ui::Label& text = AddPanelText(frame.panel, "Goal Text", kGoalText);
    text.SetBold(true);
    // Without a localization system the goal text gets no component to fill it and the rest of the
    // panel is built all the same.
    if (LocalizationSystem* localization = root.Localization()) {
        text.Owner().AddComponent<LocalizedTextWithKeySelection_GenericVariableAsPowerOfTwo>(
            text, *localization, "next_goal_text", board.nextBlockGoal, &board.possibleValues);
    }

    // Without a game in progress there is no goal yet: the panel invites one instead.
    ui::Label& newGame = AddPanelText(frame.panel, "New Game Text", kNewGameText);
    newGame.SetWordWrapping(true);
    ui_parts::Localize(newGame, root.Localization(), "next_goal_new_game");
    frame.panel.AddComponent<BoolVariable_MultipleObjectesToggler>(
        board.gameInProgress, std::vector<SceneObject*>{}, std::vector<SceneObject*>{&newGame.Owner()});

    // A child of Content and not of the panel, so that its position counts from the screen's
    // middle and ignores the panel's shift.
    SceneObject& hand = frame.canvas.Find("Content")->CreateChild("Hand", false);
    auto& handRect = hand.AddComponent<ui::RectTransform>();
    handRect.SetSizeDelta({kHandSize, kHandSize});
    auto& handGroup = hand.AddComponent<ui::CanvasGroup>();
    handGroup.SetAlpha(0);
    ui::Label& glyph = ui_parts::AddLabel(hand, "Glyph", kHandSize, {0, 0}, {1, 1});
    glyph.SetText("\u261D");
    glyph.SetColor(ui_parts::kGold);

    NextGoalPopupSettings panel;
    panel.animatedHandCanvasGroup = &handGroup;
    panel.animatedHandContainer = &handRect;
    // Has to be the state that PopupSettings gets below, so that the controller watches the state
    // it is shown under.
    panel.panelState = &screens.nextGoalPopup;
    panel.nextGoalObjects = {&block, &text.Owner()};
    // Both cases point at the same spot, since one main button either starts a game or continues
    // it.
    panel.animatedHandPositionNewGame = kHandAtMainButton;
    panel.animatedHandPositionContinueGame = kHandAtMainButton;
    return frame.canvas.AddComponent<NextGoalPopupController>(PopupSettings(root, screens.nextGoalPopup),
                                                              std::move(panel));
}

} // namespace app
