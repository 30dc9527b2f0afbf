#include "app/BoardScene.hpp"

#include "app/BlockLook.hpp"
#include "app/BoardStarter.hpp"
#include "app/GameRoot.hpp"
#include "app/ScenePool.hpp"
#include "app/VariableLabel.hpp"
#include "board/BoardController.hpp"
#include "board/BoardReferencesKeeper.hpp"
#include "board/TopElementsController.hpp"
#include "board/cell/BackgroundEventTriggerController.hpp"
#include "board/cell/BlockConnector.hpp"
#include "board/cell/BlockEventTriggerController.hpp"
#include "board/cell/BoardBlock.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Gradient.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

#include <memory>
#include <string>

namespace app {
namespace {

using engine::SceneObject;
using engine::Vector2;
using Kestrion::Tallyworks::Board::BoardController;
using Kestrion::Tallyworks::Board::BoardReferencesKeeper;
using Kestrion::Tallyworks::Board::TopElementsController;
using Kestrion::Tallyworks::Board::Cell::BackgroundEventTriggerController;
using Kestrion::Tallyworks::Board::Cell::BlockDecorationsController;
using Kestrion::Tallyworks::Board::Cell::BlockEventTriggerController;
using Kestrion::Tallyworks::Board::Cell::BoardBlock;
namespace ui = engine::ui;

// The designers' header height; the score and best score sit side by side in it.
constexpr float kHeaderHeight = 60;
// The board visuals' background colour and the blocks' corner rounding.
constexpr engine::Color kBoardBackgroundColor{27 / 255.0f, 31 / 255.0f, 59 / 255.0f, 1};
constexpr float kBoardCornerRadius = 28;
constexpr float kBlockCornerRadius = 22;
constexpr float kBlockFontSize = 64;
// Gradient strength of the block colours, from the board visuals.
constexpr float kGradientPower = 0.25f;
constexpr float kConnectorWidth = 14;

// A rect hung from the top edge of its parent: the layout places these by counting down
// from the top.
ui::RectTransform& TopAnchored(SceneObject& object) {
    auto& rect = object.AddComponent<ui::RectTransform>();
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.SetPivot({0.5f, 1});
    return rect;
}

ui::RectTransform& Stretched(SceneObject& object) {
    auto& rect = object.AddComponent<ui::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    return rect;
}

engine::render::SpritePtr RoundedRect(float radius) {
    auto sprite = std::make_shared<engine::render::Sprite>();
    sprite->kind = engine::render::Sprite::Kind::RoundedRect;
    sprite->cornerRadius = radius;
    return sprite;
}

ui::Label& AddLabel(SceneObject& parent, std::string name, float size, Vector2 anchorMin, Vector2 anchorMax) {
    SceneObject& object = parent.CreateChild(std::move(name));
    auto& rect = object.AddComponent<ui::RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta({0, 0});
    auto& label = object.AddComponent<ui::Label>();
    label.SetFontSize(size);
    label.SetAlignment(engine::render::TextAlign::Center);
    label.SetRaycastTarget(false);
    return label;
}

// One block view: a rounded tile coloured by its power, its number on top, and the relay
// that hands its pointer callbacks to the board.
engine::Prefab BlockPrefab(BoardAssets& assets, engine::render::SpritePtr tile) {
    return engine::Prefab{"Block", [&assets, tile](SceneObject& object) {
                              auto& rect = object.AddComponent<ui::RectTransform>();
                              auto& group = object.AddComponent<ui::CanvasGroup>();
                              auto& image = object.AddComponent<ui::Image>();
                              image.SetSprite(tile);
                              auto& gradient = object.AddComponent<ui::Gradient>();
                              ui::Label& text = AddLabel(object, "Value", kBlockFontSize, {0, 0}, {1, 1});
                              text.SetBold(true);
                              auto& block = object.AddComponent<BoardBlock>(
                                  BoardBlock::Template{.rectTransform = &rect,
                                                       .valueText = &text,
                                                       .blockCanvasGroup = &group,
                                                       .eventTriggerCanvasGroup = &group,
                                                       .gameStateVariable = &assets.gameState,
                                                       .currentMaxValueVariable = &assets.currentMaxValue});
                              object.AddComponent<BlockLook>(
                                  block, BlockDecorationsController::Parts{.valueText = &text,
                                                                           .backgroundImage = &image,
                                                                           .backgroundGradient = &gradient,
                                                                           .gradientPower = kGradientPower,
                                                                           .infinitySprite = nullptr,
                                                                           .epicRaceDecoration = nullptr});
                              object.AddComponent<BlockEventTriggerController>(block,
                                                                               assets.blockPointerEvents);
                          }};
}

// A chain line: it grows up from its pivot at the bottom centre, so it starts at its origin.
engine::Prefab ConnectorPrefab() {
    return engine::Prefab{"Connection", [](SceneObject& object) {
                              auto& rect = object.AddComponent<ui::RectTransform>();
                              rect.SetPivot({0.5f, 0.0f});
                              auto& image = object.AddComponent<ui::Image>();
                              image.SetRaycastTarget(false);
                              object.AddComponent<Kestrion::Tallyworks::Board::Connector::BlockConnector>(
                                  &image, &rect, kConnectorWidth);
                          }};
}

// The score and best score; the header also previews a chain's merged power.
TopElementsController& BuildHeader(SceneObject& canvas, BoardAssets& assets, ui::RectTransform*& rect) {
    SceneObject& header = canvas.CreateChild("Top Elements");
    rect = &TopAnchored(header);
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetSizeDelta({0, kHeaderHeight});
    ui::Label& score = AddLabel(header, "Score", 52, {0, 0}, {0.5f, 1});
    score.SetBold(true);
    header.AddComponent<VariableLabel>(score, assets.currentScore, "");
    ui::Label& best = AddLabel(header, "Best Score", 40, {0.5f, 0}, {1, 1});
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
    // The default scaler: 1080 x 1920 reference units, matching the width.
    canvasObject.AddComponent<ui::Canvas>();
    canvasObject.AddComponent<ui::GraphicRaycaster>();

    ui::RectTransform* headerRect = nullptr;
    TopElementsController& header = BuildHeader(canvasObject, assets, headerRect);

    // Behind the blocks, the background takes the presses that miss every block, so a
    // chain dragged across a gap still ends where the finger is lifted.
    SceneObject& background = canvasObject.CreateChild("Board Background");
    auto& backgroundRect = TopAnchored(background);
    auto& backgroundImage = background.AddComponent<ui::Image>();
    backgroundImage.SetSprite(RoundedRect(kBoardCornerRadius));
    backgroundImage.SetColor(kBoardBackgroundColor);
    background.AddComponent<BackgroundEventTriggerController>(assets.backgroundPointerEvents);

    SceneObject& board = canvasObject.CreateChild("Board Container");
    auto& boardRect = TopAnchored(board);
    // Connectors under the blocks, the chain's blocks above the rest.
    auto& connections = Stretched(board.CreateChild("Block Connections"));
    auto& blocks = Stretched(board.CreateChild("Blocks"));
    auto& selectedBlocks = Stretched(board.CreateChild("Selected Blocks"));

    // The pools grow by about a refill's worth at once when they run dry.
    auto& pool =
        scene.CreateObject("Board Blocks Pool")
            .AddComponent<ScenePool<BoardBlock>>(BlockPrefab(assets, RoundedRect(kBlockCornerRadius)), 12);
    auto& connectorPool =
        scene.CreateObject("Connections Pool")
            .AddComponent<ScenePool<Kestrion::Tallyworks::Board::Connector::BlockConnector>>(
                ConnectorPrefab(), 8);

    auto& keeper = scene.CreateObject("References Keeper")
                       .AddComponent<BoardReferencesKeeper>(BoardReferencesKeeper::References{
                           .boardData = &root.BoardData(),
                           .boardSettings = &root.BoardSettings(),
                           .possibleValues = &assets.possibleValues,
                           .boardBlocksPool = &pool.Pool(),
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
                           .connectorsPool = &connectorPool.Pool(),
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
