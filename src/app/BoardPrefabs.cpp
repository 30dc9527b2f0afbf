#include "app/BoardPrefabs.hpp"

#include "app/BlockLook.hpp"
#include "app/BoardAssets.hpp"
#include "app/ScenePool.hpp"
#include "app/UiParts.hpp"
#include "board/cell/BlockConnector.hpp"
#include "board/cell/BlockEventTriggerController.hpp"
#include "board/cell/BoardBlock.hpp"
#include "board/effects/BlockExplosionEffect.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Gradient.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

#include <memory>
#include <utility>

namespace app {
namespace {

using engine::SceneObject;
using Kestrion::Tallyworks::Board::Cell::BlockDecorationsController;
using Kestrion::Tallyworks::Board::Cell::BlockEventTriggerController;
using Kestrion::Tallyworks::Board::Cell::BoardBlock;
using Kestrion::Tallyworks::Board::Connector::BlockConnector;
using Kestrion::Tallyworks::Board::Effects::BlockExplosionEffect;
namespace ui = engine::ui;

constexpr float kBlockCornerRadius = 22;
constexpr float kBlockFontSize = 54;
// Gradient strength of the block colours, from the board visuals.
constexpr float kGradientPower = 0.25f;
constexpr float kConnectorWidth = 14;
// The pools grow by about a refill's worth at once when they run dry.
constexpr int kBlocksExtendAmount = 12;
constexpr int kConnectorsExtendAmount = 8;
constexpr int kExplosionsExtendAmount = 8;
// A burst starts at about a third of a block and swells past it.
constexpr float kExplosionSize = 40;

// One block view: a rounded tile coloured by its power, its number on top, and the relay
// that hands its pointer callbacks to the board.
engine::Prefab BlockPrefab(BoardAssets& assets) {
    return engine::Prefab{
        "Block", [&assets, tile = ui_parts::RoundedRect(kBlockCornerRadius)](SceneObject& object) {
            auto& rect = object.AddComponent<ui::RectTransform>();
            auto& group = object.AddComponent<ui::CanvasGroup>();
            auto& image = object.AddComponent<ui::Image>();
            image.SetSprite(tile);
            auto& gradient = object.AddComponent<ui::Gradient>();
            ui::Label& text = ui_parts::AddLabel(object, "Value", kBlockFontSize, {0, 0}, {1, 1});
            text.SetBold(true);
            auto& block = object.AddComponent<BoardBlock>(
                BoardBlock::Template{.rectTransform = &rect,
                                     .valueText = &text,
                                     .blockCanvasGroup = &group,
                                     .eventTriggerCanvasGroup = &group,
                                     .gameStateVariable = &assets.gameState,
                                     .currentMaxValueVariable = &assets.currentMaxValue});
            object.AddComponent<BlockLook>(block,
                                           BlockDecorationsController::Parts{.valueText = &text,
                                                                             .backgroundImage = &image,
                                                                             .backgroundGradient = &gradient,
                                                                             .gradientPower = kGradientPower,
                                                                             .infinitySprite = nullptr,
                                                                             .epicRaceDecoration = nullptr});
            object.AddComponent<BlockEventTriggerController>(block, assets.blockPointerEvents);
        }};
}

// A chain line: it grows up from its pivot at the bottom centre, so it starts at its origin.
engine::Prefab ConnectorPrefab() {
    return engine::Prefab{"Connection", [](SceneObject& object) {
                              auto& rect = object.AddComponent<ui::RectTransform>();
                              rect.SetPivot({0.5f, 0.0f});
                              auto& image = object.AddComponent<ui::Image>();
                              image.SetRaycastTarget(false);
                              object.AddComponent<BlockConnector>(&image, &rect, kConnectorWidth);
                          }};
}

engine::render::SpritePtr Disc() {
    auto sprite = std::make_shared<engine::render::Sprite>();
    sprite->kind = engine::render::Sprite::Kind::Circle;
    return sprite;
}

// A burst: a soft disc in the block's colour that swells and fades.
engine::Prefab ExplosionPrefab() {
    return engine::Prefab{"Explosion", [disc = Disc()](SceneObject& object) {
                              auto& rect = object.AddComponent<ui::RectTransform>();
                              rect.SetSizeDelta({kExplosionSize, kExplosionSize});
                              auto& group = object.AddComponent<ui::CanvasGroup>();
                              group.SetBlocksRaycasts(false);
                              auto& image = object.AddComponent<ui::Image>();
                              image.SetSprite(disc);
                              image.SetRaycastTarget(false);
                              object.AddComponent<BlockExplosionEffect>(&image, &group);
                          }};
}

template <class T>
ComponentPool<T>* AddPool(engine::Scene& scene, const char* name, engine::Prefab prefab, int extendAmount) {
    return &scene.CreateObject(name).AddComponent<ScenePool<T>>(std::move(prefab), extendAmount).Pool();
}

} // namespace

BoardPools BuildBoardPools(engine::Scene& scene, BoardAssets& assets) {
    return BoardPools{
        .blocks = AddPool<BoardBlock>(scene, "Board Blocks Pool", BlockPrefab(assets), kBlocksExtendAmount),
        .connectors =
            AddPool<BlockConnector>(scene, "Connections Pool", ConnectorPrefab(), kConnectorsExtendAmount),
        .explosions = AddPool<BlockExplosionEffect>(scene, "Explosions Pool", ExplosionPrefab(),
                                                    kExplosionsExtendAmount),
    };
}

} // namespace app
