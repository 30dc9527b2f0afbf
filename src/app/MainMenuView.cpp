/*
 * Builds the home screen: the backdrop and logo on the canvas, the rest in a content child, and
 * then the screen component that switches between the new-game button and the continue group. Both
 * new-game buttons call one handler on that component, which is given two ways to start: directly,
 * or through a yes/no popup. Continue calls its action without passing through the screen. Many
 * callbacks hold the root by reference, so it must outlive the menu.
 */
#include "app/MainMenuView.hpp"

#include "app/Branding.hpp"
#include "app/GameRoot.hpp"
#include "app/HomeScreenTriggers.hpp"
#include "app/MedalRoomView.hpp"
#include "app/MenuScreensView.hpp"
#include "app/RewardFlyInView.hpp"
#include "app/ScreenParts.hpp"
#include "app/UiParts.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/events/PopupEvent.hpp"
#include "shell/MainMenuScreen.hpp"
#include "shell/uitools/SafeAreaBehaviour.hpp"
#include "shell/uitools/UIText_VariableDisplay.hpp"

#include <utility>
#include <vector>

namespace app {
namespace {

using engine::SceneObject;
using Kestrion::Tallyworks::UI::MainMenuScreen;
using Kestrion::Tallyworks::UI::MainMenuScreenSettings;

// Over the game screen, under every popup.
constexpr int kMenuSortingOrder = 1;
// The strip at the top that holds the diamond counter.
constexpr float kHeaderHeight = 84;

constexpr float kBestCaptionFromTop = 560;
constexpr float kBestValueFromTop = 612;

// The big button: new game, or continue in its place.
constexpr engine::Vector2 kMainButtonSize{440, 124};
constexpr float kMainButtonFromTop = 820;
// Starting over with a game in progress is the smaller, quieter choice.
constexpr engine::Vector2 kRestartButtonSize{320, 88};
constexpr float kRestartButtonFromTop = 970;
// In the header's left end, across from the diamond counter.
constexpr engine::Vector2 kMedalsButtonSize{180, 56};
constexpr float kMedalsButtonInset = 12;

void AddBestScore(SceneObject& content, GameRoot& root) {
    engine::ui::Label& caption = ui_parts::AddLabelAt(
        content, "Best Score Caption", 28, {ui_parts::kCanvasReference.x, 40}, kBestCaptionFromTop);
    caption.SetColor(ui_parts::kGold);
    ui_parts::Localize(caption, root.Localization(), "best_score", TextCase::UPPERCASE);

    engine::ui::Label& value = ui_parts::AddLabelAt(content, "Best Score", 52,
                                                    {ui_parts::kCanvasReference.x, 64}, kBestValueFromTop);
    value.SetBold(true);
    // The number comes from the bestScore variable through this component, so nothing in the menu
    // writes it; the template argument has to match the variable's type.
    value.Owner().AddComponent<UIText_VariableDisplay<BigIntegerVariable>>(root.Board().bestScore);
}

// `key` is a localization key, not the words shown, and `name` is only the object's name. Both are
// taken by value so that they can be moved on.
ui_parts::ButtonParts AddMenuButton(SceneObject& parent, std::string name, engine::Vector2 size,
                                    float fromTop, engine::Color color, GameRoot& root, std::string key) {
    ui_parts::ButtonParts button = ui_parts::AddButton(parent, std::move(name), size, fromTop, color);
    ui_parts::Localize(button.caption, root.Localization(), std::move(key), TextCase::UPPERCASE);
    return button;
}

// The are-you-sure before a game in progress is given up.
std::function<void()> AskResetGame(GameRoot& root, std::function<void()> startNewGame) {
    // Runs anew for each tap on the restart button. The button list is rebuilt each time because
    // Invoke is handed it by move, and startNewGame is copied into the yes button so that this
    // function keeps its own for the next time. An empty startNewGame would throw when yes is
    // pressed.
    return [&root, startNewGame = std::move(startNewGame)] {
        std::vector<GenericPopupButton> buttons;
        buttons.emplace_back("sys_generic_yes", [&root, startNewGame] {
            // Close comes first, so the request to shut the popup is made before startNewGame
            // opens the game screen.
            root.PopupClose().Invoke();
            startNewGame();
        });
        // No only closes the popup, so the game in progress stays as it was.
        buttons.emplace_back("sys_generic_no", [&root] { root.PopupClose().Invoke(); });
        root.PopupOpen().Invoke("reset_game_title", "reset_game_text", std::move(buttons));
    };
}

} // namespace

engine::SceneObject& BuildMainMenu(engine::Scene& scene, GameRoot& root, const MainMenuActions& actions) {
    SceneObject& canvas = ui_parts::AddCanvas(scene, "Main Menu", kMenuSortingOrder).Owner();
    // Outside the content: shown from the main scene's first frame, as the loading
    // screen showed them, before the menu has opened.
    branding::AddBackdrop(canvas);
    branding::AddLogo(canvas);
    SceneObject& content = ui_parts::AddContent(canvas);
    // Clear of a notch, and of a banner while one shows.
    content.AddComponent<SafeAreaBehaviour>(root.SafeArea());
    AddBestScore(content, root);
    AddMenuScreenButtons(content, root, actions.showNextGoal);

    ui_parts::ButtonParts newGame = AddMenuButton(content, "New Game Button", kMainButtonSize,
                                                  kMainButtonFromTop, ui_parts::kGreen, root, "new_game");
    SceneObject& continueGroup = content.CreateChild("Continue");
    // Stretched over the content, so distances from the top mean the same inside the group: the
    // continue button lands at 820, exactly where the new-game button is, and the two must not
    // show together.
    ui_parts::Stretched(continueGroup);
    ui_parts::ButtonParts continueGame = AddMenuButton(continueGroup, "Continue Button", kMainButtonSize,
                                                       kMainButtonFromTop, ui_parts::kBlue, root, "continue");
    ui_parts::ButtonParts restart = AddMenuButton(continueGroup, "New Game Button", kRestartButtonSize,
                                                  kRestartButtonFromTop, ui_parts::kQuiet, root, "new_game");

    BuildRewardFlyIn(content, content, kHeaderHeight, root.Shell().mainMenu, root);

    MainMenuScreenSettings menu;
    menu.gameInProgressVariable = &root.Board().gameInProgress;
    menu.newGameButton = &newGame.object;
    // The whole group, not just its button, so that switching it takes the smaller new-game button
    // along.
    menu.continueButton = &continueGroup;
    menu.gdprController = &root.Consent();
    menu.onStartNewGame = actions.startNewGame;
    // AskResetGame takes its own copy of startNewGame, so the question still works after `actions`
    // is gone.
    menu.onRedirectToResetGameScreen = AskResetGame(root, actions.startNewGame);
    // Last, so that it finds the widgets it switches in place.
    auto& screen = canvas.AddComponent<MainMenuScreen>(
        ScreenSettings(root, root.Shell().mainMenu), std::move(menu),
        UI_HomeScreenSettings{.lastPlayedDate = nullptr,
                              .globalInputBlocked = &root.MenuScreens().globalInputBlocked});
    AddHomeScreenTriggers(screen, root);
    // Bind keeps the screen's address, so these clicks can be wired only once the component
    // exists.
    for (engine::ui::Button* button : {&newGame.button, &restart.button}) {
        button->OnClick().Add(engine::Bind<&MainMenuScreen::OnNewGameButtonPressed>(&screen));
    }
    continueGame.button.OnClick().Add(actions.continueGame);
    ui_parts::ButtonParts medals = AddMenuButton(content, "Medals Button", kMedalsButtonSize,
                                                 kHeaderHeight / 2, ui_parts::kQuiet, root, "medal_room");
    auto& medalsRect = *engine::ui::RectTransform::Of(medals.object);
    // AddMenuButton places a button by its distance from the top alone; moving the anchors to the
    // top-left corner lets both coordinates count from there.
    medalsRect.SetAnchors({0, 1}, {0, 1});
    // Down is negative here: the centre goes to 12 + 180 / 2 = 102 across and -84 / 2 = -42, which
    // leaves 12 at the left and (84 - 56) / 2 = 14 above and below within the header.
    medalsRect.SetAnchoredPosition({kMedalsButtonInset + kMedalsButtonSize.x / 2, -kHeaderHeight / 2});
    medals.button.OnClick().Add([&root] { OpenMedalRoom(root); });
    return continueGroup;
}

} // namespace app
