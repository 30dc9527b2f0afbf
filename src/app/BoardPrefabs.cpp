#include "app/BoardPrefabs.hpp"

#include "app/BlockTile.hpp"
#include "app/BoardAssets.hpp"
#include "app/ScenePool.hpp"
#include "app/TutorialAssets.hpp"
#include "app/UiParts.hpp"
#include "board/cell/BlockConnector.hpp"
#include "board/cell/BlockEventTriggerController.hpp"
#include "board/cell/BoardBlock.hpp"
#include "board/effects/BlockExplosionEffect.hpp"
#include "board/effects/BlockParticlesController.hpp"
#include "board/effects/MergeBlockEffect.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/fx/ParticleEmitter.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Gradient.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Shine.hpp"

#include <memory>
#include <string>
#include <utility>

namespace app {
namespace {

using engine::SceneObject;
using Kestrion::Tallyworks::Board::Cell::BlockEventTriggerController;
using Kestrion::Tallyworks::Board::Cell::BoardBlock;
using Kestrion::Tallyworks::Board::Connector::BlockConnector;
using Kestrion::Tallyworks::Board::Data::BoardVisualSettings;
using Kestrion::Tallyworks::Board::Effects::BlockExplosionEffect;
using Kestrion::Tallyworks::Board::Effects::BlockParticlesController;
using Kestrion::Tallyworks::Board::Effects::MergeBlockEffect;
namespace ui = engine::ui;

constexpr float kBlockCornerRadius = 22;
// The cell of the 5-column board; other boards' numbers shrink to fit their cells.
constexpr float kBlockEdge = 110;
// The pools grow by about a refill's worth at once when they run dry.
constexpr int kBlocksExtendAmount = 12;
constexpr int kConnectorsExtendAmount = 8;
constexpr int kExplosionsExtendAmount = 8;
constexpr int kFloatingTextsExtendAmount = 2;
// A removed block's shine sweeps across it before it bursts.
constexpr float kRemoveShineDuration = 0.2f;
// A burst starts at about a third of a block and swells past it.
constexpr float kExplosionSize = 40;
constexpr float kShockwaveThickness = 0.3f;

// The gold of the highest block's crown and its sparkles.
constexpr engine::Color kCrownGold{1.0f, 0.84f, 0.29f, 1.0f};
constexpr float kCrownFontSize = 34;

// The race's bolt on a block it struck: a yellow flash badge on the block's top right
// corner, clear of the crown in the middle of the top edge.
constexpr engine::Color kRaceBolt{1.0f, 0.93f, 0.3f, 1.0f};
constexpr engine::Color kRaceBadge{0.13f, 0.12f, 0.3f, 0.9f};
constexpr float kRaceBadgeEdge = 40;
constexpr float kRaceBadgeInset = 6;
// Dimmed blocks keep their colour and number readable, a step back from the lit ones.
constexpr engine::Color kOverlayColor{0.04f, 0.05f, 0.12f, 0.62f};

// Floating texts: a combo's count, wider than a block so that it reads in one line, and a
// diamond award in the diamonds' cyan.
constexpr engine::Vector2 kComboTextSize{300, 70};
constexpr float kFloatingTextFontSize = 46;
constexpr engine::Color kDiamondColor{0.45f, 0.9f, 1.0f, 1.0f};
constexpr const char* kDiamondSuffix = " \u25C6";

// A star over the block's top edge, with a slow trickle of sparkles while it is worn.
// Both start off: the block switches them on when it becomes the game's highest.
void AddCrown(SceneObject& block, BoardBlock::Template& parts, const BoardAssets& assets) {
    SceneObject& crown = block.CreateChild("Crown", false);
    auto& rect = crown.AddComponent<ui::RectTransform>();
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.SetSizeDelta({kCrownFontSize * 1.5f, kCrownFontSize * 1.5f});
    rect.SetAnchoredPosition({0, -6});
    ui::Label& star = ui_parts::AddLabel(crown, "Star", kCrownFontSize, {0, 0}, {1, 1});
    star.SetText("\u2605");
    star.SetColor(kCrownGold);
    parts.crownContainer = &crown;

    SceneObject& sparkles = block.CreateChild("Sparkles", false);
    sparkles.AddComponent<ui::RectTransform>();
    engine::fx::ParticleSettings settings;
    settings.looping = true;
    settings.rateOverTime = 6;
    settings.lifetime = {0.6f, 1.0f};
    settings.startSpeed = {20, 45};
    settings.spread = 180;
    settings.spawnRadius = 40;
    settings.startSize = {5, 9};
    settings.startColor = kCrownGold;
    settings.endColor = {kCrownGold.r, kCrownGold.g, kCrownGold.b, 0};
    auto& emitter = sparkles.AddComponent<engine::fx::ParticleEmitter>(settings);
    // Asked at every start: the rating comes with the systems, after the prefab is made.
    parts.blockParticlesController = &block.AddComponent<BlockParticlesController>(
        &emitter, [&assets] { return !assets.canUseParticles || assets.canUseParticles(); });
}

// Off until a race bolt strikes the block: the block's decorations show it then.
void AddRaceDecoration(SceneObject& block, BoardBlock::Template& parts) {
    SceneObject& badge = block.CreateChild("Race Decoration", false);
    auto& rect = badge.AddComponent<ui::RectTransform>();
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetSizeDelta({kRaceBadgeEdge, kRaceBadgeEdge});
    rect.SetAnchoredPosition({-kRaceBadgeEdge / 2 - kRaceBadgeInset, -kRaceBadgeEdge / 2 - kRaceBadgeInset});
    auto disc = std::make_shared<engine::render::Sprite>();
    disc->kind = engine::render::Sprite::Kind::Circle;
    auto& back = badge.AddComponent<ui::Image>();
    back.SetSprite(std::move(disc));
    back.SetColor(kRaceBadge);
    back.SetRaycastTarget(false);
    ui::Label& bolt = ui_parts::AddLabel(badge, "Bolt", kRaceBadgeEdge * 0.7f, {0, 0}, {1, 1});
    bolt.SetText("\u26A1");
    bolt.SetColor(kRaceBolt);
    parts.epicRacesDecoration = &badge;
}

// The guided first game's dimming over the whole tile, numbers included; off and clear
// until the block fades it in.
void AddOverlay(SceneObject& block, BoardBlock::Template& parts, const engine::render::SpritePtr& tile) {
    SceneObject& overlay = block.CreateChild("Overlay", false);
    ui_parts::Stretched(overlay);
    auto& group = overlay.AddComponent<ui::CanvasGroup>();
    group.SetAlpha(0);
    group.SetBlocksRaycasts(false);
    auto& image = overlay.AddComponent<ui::Image>();
    image.SetSprite(tile);
    image.SetColor(kOverlayColor);
    image.SetRaycastTarget(false);
    parts.overlay = &overlay;
}

// The power-ups' tap over the whole block, invisible. Its group answers to the game state
// alone: the block's own group shuts the chain input off while a power-up is in use.
engine::ui::Button& AddTapButton(SceneObject& block, BoardBlock::Template& parts) {
    SceneObject& tap = block.CreateChild("Tap Button");
    ui_parts::Stretched(tap);
    parts.buttonCanvasGroup = &tap.AddComponent<ui::CanvasGroup>();
    parts.buttonCanvasGroup->SetIgnoreParentGroups(true);
    tap.AddComponent<ui::Image>().SetColor({0, 0, 0, 0});
    return tap.AddComponent<ui::Button>();
}

// One block view: a rounded tile coloured by its power, its number on top (the top value
// shows a picture instead), a shine for its removal, the crown of the highest block, the
// race's bolt, the guided game's dimming, and the relay that hands its pointer callbacks to the board.
engine::Prefab BlockPrefab(BoardAssets& assets, TutorialAssets& tutorial) {
    return engine::Prefab{"Block", [&assets, &tutorial, tile = ui_parts::RoundedRect(kBlockCornerRadius),
                                    infinity = BlockTile::InfinityPicture()](SceneObject& object) {
                              BoardBlock::Template parts;
                              parts.gameStateVariable = &assets.gameState;
                              parts.currentMaxValueVariable = &assets.currentMaxValue;
                              parts.guidedTutorialInProgress = &tutorial.guidedTutorialInProgress;
                              parts.guidedTutorialChainLength = &tutorial.guidedTutorialChainLength;
                              parts.gradientPower = assets.visuals.GradientPower;
                              parts.infinitySprite = infinity;
                              parts.rectTransform = &object.AddComponent<ui::RectTransform>();
                              parts.blockCanvasGroup = &object.AddComponent<ui::CanvasGroup>();
                              // One group both fades the view and gates its pointer relay.
                              parts.eventTriggerCanvasGroup = parts.blockCanvasGroup;
                              parts.backgroundImage = &object.AddComponent<ui::Image>();
                              parts.backgroundImage->SetSprite(tile);
                              parts.backgroundGradient = &object.AddComponent<ui::Gradient>();
                              parts.uiShiny = &object.AddComponent<ui::Shine>();
                              parts.uiShiny->SetDuration(kRemoveShineDuration);
                              parts.uiShiny->SetLoop(false);
                              parts.valueText = &BlockTile::AddNumber(object, kBlockEdge);
                              AddCrown(object, parts, assets);
                              AddRaceDecoration(object, parts);
                              AddOverlay(object, parts, tile);
                              engine::ui::Button& tap = AddTapButton(object, parts);
                              auto& block = object.AddComponent<BoardBlock>(parts);
                              tap.OnClick().Add(engine::Bind<&BoardBlock::OnClick>(&block));
                              object.AddComponent<BlockEventTriggerController>(block,
                                                                               assets.blockPointerEvents);
                          }};
}

// A chain line: it grows up from its pivot at the bottom centre, so it starts at its origin.
engine::Prefab ConnectorPrefab(const BoardVisualSettings& visuals) {
    return engine::Prefab{"Connection", [&visuals](SceneObject& object) {
                              auto& rect = object.AddComponent<ui::RectTransform>();
                              rect.SetPivot({0.5f, 0.0f});
                              auto& image = object.AddComponent<ui::Image>();
                              image.SetRaycastTarget(false);
                              object.AddComponent<BlockConnector>(&image, &rect, visuals.ConnectorWidth,
                                                                  visuals.ConnectorHeightOffset);
                          }};
}

engine::render::SpritePtr Shockwave() {
    auto sprite = std::make_shared<engine::render::Sprite>();
    sprite->kind = engine::render::Sprite::Kind::Ring;
    sprite->thickness = kShockwaveThickness;
    return sprite;
}

// A burst: a ring in the block's colour that swells and fades, leaving the merged block
// in view through it.
engine::Prefab ExplosionPrefab() {
    return engine::Prefab{"Explosion", [ring = Shockwave()](SceneObject& object) {
                              auto& rect = object.AddComponent<ui::RectTransform>();
                              rect.SetSizeDelta({kExplosionSize, kExplosionSize});
                              auto& group = object.AddComponent<ui::CanvasGroup>();
                              group.SetBlocksRaycasts(false);
                              auto& image = object.AddComponent<ui::Image>();
                              image.SetSprite(ring);
                              image.SetRaycastTarget(false);
                              object.AddComponent<BlockExplosionEffect>(&image, &group);
                          }};
}

ui::Label& AddFloatingLabel(SceneObject& text, std::string name, engine::Color color) {
    ui::Label& label = ui_parts::AddLabel(text, std::move(name), kFloatingTextFontSize, {0, 0}, {1, 1});
    label.SetBold(true);
    label.SetColor(color);
    return label;
}

// A floating text over the board; it never takes the pointer.
engine::Prefab FloatingTextPrefab(const BoardVisualSettings& visuals) {
    return engine::Prefab{"Floating Text", [&visuals](SceneObject& object) {
                              MergeBlockEffect::Parts parts;
                              parts.rectTransform = &object.AddComponent<ui::RectTransform>();
                              parts.canvasGroup = &object.AddComponent<ui::CanvasGroup>();
                              parts.canvasGroup->SetBlocksRaycasts(false);
                              parts.comboValueText = &AddFloatingLabel(object, "Combo", ui_parts::kGold);
                              parts.comboValueTextRectTransform =
                                  ui::RectTransform::Of(parts.comboValueText->Owner());
                              parts.comboValueTextRectTransform->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
                              parts.comboValueTextRectTransform->SetSizeDelta(kComboTextSize);
                              parts.comboEffectDuration = visuals.ComboEffectDuration;
                              parts.awardDiamondsValueText =
                                  &AddFloatingLabel(object, "Diamonds", kDiamondColor);
                              parts.awardDiamondsEffectDuration = visuals.AwardDiamondsEffectDuration;
                              parts.diamondsSpriteSuffix = kDiamondSuffix;
                              parts.fadeDuration = visuals.FadeDuration;
                              parts.blockSizeMultiplier = visuals.BlockSizeMultiplier;
                              object.AddComponent<MergeBlockEffect>(parts);
                          }};
}

template <class T>
ComponentPool<T>* AddPool(engine::Scene& scene, const char* name, engine::Prefab prefab, int extendAmount) {
    return &scene.CreateObject(name).AddComponent<ScenePool<T>>(std::move(prefab), extendAmount).Pool();
}

} // namespace

BoardPools BuildBoardPools(engine::Scene& scene, BoardAssets& assets, TutorialAssets& tutorial) {
    return BoardPools{
        .blocks = AddPool<BoardBlock>(scene, "Board Blocks Pool", BlockPrefab(assets, tutorial),
                                      kBlocksExtendAmount),
        .connectors = AddPool<BlockConnector>(scene, "Connections Pool", ConnectorPrefab(assets.visuals),
                                              kConnectorsExtendAmount),
        .explosions = AddPool<BlockExplosionEffect>(scene, "Explosions Pool", ExplosionPrefab(),
                                                    kExplosionsExtendAmount),
        .floatingTexts = AddPool<MergeBlockEffect>(
            scene, "Floating Texts Pool", FloatingTextPrefab(assets.visuals), kFloatingTextsExtendAmount),
    };
}

} // namespace app
