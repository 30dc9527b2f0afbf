#include "app/BoardScene.hpp"

#include "app/BoardPrefabs.hpp"
#include "app/BoardStarter.hpp"
#include "app/GameRoot.hpp"
#include "app/UiParts.hpp"
#include "app/VariableLabel.hpp"
#include "board/BoardController.hpp"
#include "board/BoardReferencesKeeper.hpp"
#include "board/TopElementsController.hpp"
#include "board/cell/BackgroundEventTriggerController.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

#include <string>

namespace app {
namespace {

using engine::SceneObject;
using Kestrion::Tallyworks::Board::BoardController;
using Kestrion::Tallyworks::Board::BoardReferencesKeeper;
using Kestrion::Tallyworks::Board::TopElementsController;
using Kestrion::Tallyworks::Board::Cell::BackgroundEventTriggerController;
namespace ui = engine::ui;

constexpr engine::Vector2 kGameCanvasReference{720, 1280};
// The designers' header height; the score and best score sit side by side in it.
constexpr float kHeaderHeight = 60;
// The board visuals' background colour and the blocks' corner rounding.
constexpr engine::Color kBoardBackgroundColor{27 / 255.0f, 31 / 255.0f, 59 / 255.0f, 1};
constexpr float kBoardCornerRadius = 28;

// The score and best score; the header also previews a chain's merged power.
TopElementsController& BuildHeader(SceneObject& canvas, BoardAssets& assets, ui::RectTransform*& rect) {
    SceneObject& header = canvas.CreateChild("Top Elements");
    rect = &ui_parts::TopAnchored(header);
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetSizeDelta({0, kHeaderHeight});
    ui::Label& score = ui_parts::AddLabel(header, "Score", 44, {0, 0}, {0.5f, 1});
    score.SetBold(true);
    header.AddComponent<VariableLabel>(score, assets.currentScore, "");
    ui::Label& best = ui_parts::AddLabel(header, "Best Score", 30, {0.5f, 0}, {1, 1});
    best.SetColor({1, 0.84f, 0.29f, 1});
    header.AddComponent<VariableLabel>(best, assets.bestScore, "BEST ");
    return header.AddComponent<TopElementsController>();
}

} // namespace

void BuildBoardScene(engine::Scene& scene, GameRoot& root) {
    BoardAssets& assets = root.Board();
    scene.GetEngine().System<ui::EventSystem>();

    SceneObject& canvasObject = scene.CreateObject("Game Canvas");
    auto& canvasRect = canvasObject.AddComponent<ui::RectTransform>();
    // The board's layout is tuned to a 600-unit board on a 720-unit-wide screen; the
    // canvas matches the width.
    canvasObject.AddComponent<ui::Canvas>().SetReferenceResolution(kGameCanvasReference);
    canvasObject.AddComponent<ui::GraphicRaycaster>();

    ui::RectTransform* headerRect = nullptr;
    TopElementsController& header = BuildHeader(canvasObject, assets, headerRect);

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

    auto& controller = scene.CreateObject("Board Controller")
                           .AddComponent<BoardController>(
                               BoardController::SceneReferences{.referencesKeeper = &keeper,
                                                                .moveDuration = assets.timing.MoveDuration,
                                                                .moveDelay = assets.timing.MoveDelay});
    scene.CreateObject("Board Starter").AddComponent<BoardStarter>(root, controller, assets.gameInProgress);
}

} // namespace app
