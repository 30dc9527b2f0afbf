#include "app/BoardScene.hpp"

#include "app/BoardPrefabs.hpp"
#include "app/GameRoot.hpp"
#include "app/MainMenuView.hpp"
#include "app/PopupViews.hpp"
#include "app/UiParts.hpp"
#include "app/VariableLabel.hpp"
#include "board/BoardController.hpp"
#include "board/BoardReferencesKeeper.hpp"
#include "board/GameState.hpp"
#include "board/TopElementsController.hpp"
#include "board/cell/BackgroundEventTriggerController.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/localization/LocalizationSystem.hpp"
#include "shell/GameStartLogic.hpp"
#include "shell/ui/BackButtonObject.hpp"
#include "shell/ui/UIBehaviour.hpp"
#include "shell/ui/UISystem.hpp"

#include <string>

namespace app {
namespace {

using engine::SceneObject;
using Kestrion::Tallyworks::Board::BoardController;
using Kestrion::Tallyworks::Board::BoardReferencesKeeper;
using Kestrion::Tallyworks::Board::TopElementsController;
using Kestrion::Tallyworks::Board::Cell::BackgroundEventTriggerController;
using Kestrion::Tallyworks::UI::QueueablePopupsController;
namespace ui = engine::ui;

// The designers' header height; the score and best score sit side by side in it.
constexpr float kHeaderHeight = 60;
// The board visuals' background colour and the blocks' corner rounding.
constexpr engine::Color kBoardBackgroundColor{27 / 255.0f, 31 / 255.0f, 59 / 255.0f, 1};
constexpr float kBoardCornerRadius = 28;
// The way back to the main menu, at the header's left end, clear of the score.
constexpr float kHomeButtonEdge = 52;
constexpr float kHomeButtonInset = 14;
constexpr float kHomeGlyphSize = 32;

// The header's best-score caption in the current language.
std::string BestCaption(const GameRoot& root) {
    LocalizationSystem* localization = root.Localization();
    return (localization != nullptr ? localization->Localize("best", TextCase::UPPERCASE) : "BEST") + " ";
}

// Leaving the game screen never cuts a move or a row of popups short.
bool BoardIdle(const IntVariable& gameState) {
    using Kestrion::Tallyworks::Board::GameState;
    const auto state = static_cast<GameState>(gameState.Value());
    return state == GameState::ReadyForInput || state == GameState::GameOver;
}

// Back to the main menu, through the UI history, while nothing is under way on the board;
// the back key presses it too.
void AddHomeButton(SceneObject& header, GameRoot& root) {
    ui_parts::ButtonParts home = ui_parts::AddButton(
        header, "Home Button", {kHomeButtonEdge, kHomeButtonEdge}, kHeaderHeight / 2, ui_parts::kQuiet);
    auto& rect = *ui::RectTransform::Of(home.object);
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetAnchoredPosition({kHomeButtonInset + kHomeButtonEdge / 2, -kHeaderHeight / 2});
    home.caption.SetText("\u2630");
    home.caption.SetFontSizeRange(kHomeGlyphSize, kHomeGlyphSize);
    UISystem* system = root.Ui();
    home.button.onClick().Add([system, &gameState = root.Board().gameState] {
        if (BoardIdle(gameState)) {
            system->OnBack_Screen();
        }
    });
    if (auto* backButtons = root.BackButtons()) {
        home.object.AddComponent<BackButtonObject>(*backButtons);
    }
}

// The score and best score; the header also previews a chain's merged power.
TopElementsController& BuildHeader(SceneObject& canvas, GameRoot& root, ui::RectTransform*& rect) {
    BoardAssets& assets = root.Board();
    SceneObject& header = canvas.CreateChild("Top Elements");
    rect = &ui_parts::TopAnchored(header);
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetSizeDelta({0, kHeaderHeight});
    ui::Label& score = ui_parts::AddLabel(header, "Score", 44, {0, 0}, {0.5f, 1});
    score.SetBold(true);
    header.AddComponent<VariableLabel>(score, assets.currentScore, "");
    ui::Label& best = ui_parts::AddLabel(header, "Best Score", 30, {0.5f, 0}, {1, 1});
    best.SetColor(ui_parts::kGold);
    header.AddComponent<VariableLabel>(best, assets.bestScore, BestCaption(root));
    AddHomeButton(header, root);
    return header.AddComponent<TopElementsController>();
}

// The game screen, shown while the game state is current, and the board controller
// that plays on it.
BoardController& BuildGameScreen(engine::Scene& scene, GameRoot& root, QueueablePopupsController& popups) {
    BoardAssets& assets = root.Board();
    ui::Canvas& canvas = ui_parts::AddCanvas(scene, "Game Canvas", 0);
    SceneObject& canvasObject = canvas.Owner();
    auto& canvasRect = *ui::RectTransform::Of(canvasObject);

    ui::RectTransform* headerRect = nullptr;
    TopElementsController& header = BuildHeader(canvasObject, root, headerRect);

    // Behind the blocks, the background takes the presses that miss every block, so a
    // chain dragged across a gap still ends where the finger is lifted.
    SceneObject& background = canvasObject.CreateChild("Board Background");
    auto& backgroundRect = ui_parts::TopAnchored(background);
    auto& backgroundImage = background.AddComponent<ui::Image>();
    backgroundImage.SetSprite(ui_parts::RoundedRect(kBoardCornerRadius));
    backgroundImage.SetColor(kBoardBackgroundColor);
    background.AddComponent<BackgroundEventTriggerController>(assets.backgroundPointerEvents);

    SceneObject& board = canvasObject.CreateChild("Board Container");
    auto& boardRect = ui_parts::TopAnchored(board);
    // Connectors under the blocks, the chain's blocks above the rest.
    auto& connections = ui_parts::Stretched(board.CreateChild("Block Connections"));
    auto& blocks = ui_parts::Stretched(board.CreateChild("Blocks"));
    auto& selectedBlocks = ui_parts::Stretched(board.CreateChild("Selected Blocks"));

    const BoardPools pools = BuildBoardPools(scene, assets);

    auto& keeper = scene.CreateObject("References Keeper")
                       .AddComponent<BoardReferencesKeeper>(BoardReferencesKeeper::References{
                           .boardData = &root.BoardData(),
                           .boardSettings = &root.BoardSettings(),
                           .possibleValues = &assets.possibleValues,
                           .boardBlocksPool = pools.blocks,
                           .blocksContainer = &blocks,
                           .selectedBlocksContainer = &selectedBlocks,
                           .blockConnections = &connections,
                           .columnsSpacing = 10.0f,
                           .availablePicks = &assets.availablePicks,
                           .mergeBlockWithEpicRaceDecorationEvent = &assets.raceDecorationEvent,
                           .crashReporting = &root.CrashReporting(),
                           .gameStateVariable = &assets.gameState,
                           .mergeChainLength = &assets.mergeChainLength,
                           .currentMaxValue = &assets.currentMaxValue,
                           .allTimeMaxBlockValue = &assets.allTimeMaxBlockValue,
                           .persistentAllTimeMaxBlockValue = &assets.persistentAllTimeMaxBlockValue,
                           .currentScoreVariable = &assets.currentScore,
                           .allTimeMaxScoreVariable = &assets.bestScore,
                           .nextBlockGoalVariable = &assets.nextBlockGoal,
                           .gameInProgress = &assets.gameInProgress,
                           .canUseRevertMovePowerUp = &assets.canUseRevertMove,
                           .resumePlaySFXStatus = &assets.resumePlaySound,
                           .minBlockValueToShowBlockedUnlockedAnimation = &assets.minUnlockPopupPower,
                           .reportZentrixBlockUnlockedSmall = &assets.partnerUnlockPower,
                           .queueablePopupsController = &popups,
                           .scoreElementsController = &header,
                           .blockPointerEvents = &assets.blockPointerEvents,
                           .backgroundPointerEvents = &assets.backgroundPointerEvents,
                           .blockColorsConfigurable = assets.blockColors.get(),
                           .connectorsPool = pools.connectors,
                           .explosionEffectPool = pools.explosions,
                           .gameCanvas = &canvasRect,
                           .boardBackground = &backgroundRect,
                           .boardContainer = &boardRect,
                           .topElements = headerRect});

    // Last, so that it finds the widgets it switches in place.
    UIBehaviourSettings screen;
    screen.uiSystem = root.Ui();
    screen.activeStates = {&root.Shell().game};
    screen.transition = &root.Shell().screenTransition;
    canvasObject.AddComponent<UIBehaviour>(std::move(screen));

    return scene.CreateObject("Board Controller")
        .AddComponent<BoardController>(
            BoardController::SceneReferences{.referencesKeeper = &keeper,
                                             .moveDuration = assets.timing.MoveDuration,
                                             .moveDelay = assets.timing.MoveDelay});
}

} // namespace

void BuildBoardScene(engine::Scene& scene, GameRoot& root) {
    BoardAssets& assets = root.Board();
    ShellAssets& shell = root.Shell();

    QueueablePopupsController& popups = BuildPopupQueue(scene, root);
    BoardController& controller = BuildGameScreen(scene, root, popups);

    MainMenuActions actions;
    actions.startNewGame = [&shell, &controller] {
        shell.game.Activate();
        controller.StartNewGame();
    };
    // The controller falls back to a new game when the saved board does not fit.
    actions.continueGame = [&shell, &controller] {
        shell.game.Activate();
        controller.ContinueExistingGame();
    };
    engine::SceneObject& continueButton = BuildMainMenu(scene, root, actions);
    BuildGenericPopup(scene, root);

    GameStartLogicSettings start;
    start.allSystemsInitialized = [&root] { return root.SystemsReady(); };
    start.mainMenuState = &shell.mainMenu;
    start.gameState = &shell.game;
    start.gameInProgressVariable = &assets.gameInProgress;
    start.continueButton = &continueButton;
    // Only reached while the tutorial is owed; the start logic opens the game screen itself.
    start.startNewGame = [&controller] { controller.StartNewGame(); };
    scene.CreateObject("Game Start").AddComponent<GameStartLogic>(std::move(start));
}

} // namespace app
