/*
 * Builds the diamond counter in a screen's header and two ways for rewards to arrive. Collected
 * items show up in a panel that slides in from the right edge, with a burst of coins flying to it;
 * a separate coin shower, started by the board's diamondsFlyIn event, flies into the header's
 * counter. Everything but the counter hangs under one fly-in object that is tied to the screen's
 * state. Emitters are made before the components that drive them, since those keep their
 * addresses.
 */
#include "app/RewardFlyInView.hpp"

#include "app/GameRoot.hpp"
#include "app/UiParts.hpp"
#include "engine/SceneObject.hpp"
#include "engine/fx/ParticleEmitter.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/resources/UI_CoinsAnimation.hpp"
#include "framework/resources/UI_CoinsParticlesProgress.hpp"
#include "progression/AnimatedResourceCollector.hpp"
#include "progression/AnimatedResourcesCollectorController.hpp"
#include "progression/DisplayedBalanceText.hpp"
#include "progression/ResourceParticlesProgress.hpp"
#include "shell/ui/StateBasedObjectEnabler.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace app {
namespace {

using engine::SceneObject;
namespace ui = engine::ui;

constexpr engine::Vector2 kCounterSize{150, 52};
constexpr float kCounterInset = 12;
constexpr float kIconEdge = 24;
constexpr float kCounterFontSize = 28;
constexpr engine::Vector2 kPanelSize{200, 64};
// Measured from the header's bottom to the panel's centre: with a height of 64, the panel's top
// edge lies 70 - 32 = 38 below the header.
constexpr float kPanelBelowHeader = 70;
constexpr float kPanelSlide = 0.3f;
// Long enough for every coin to land: they bend towards the counter after 0.25 s and
// reach it 0.6 s later.
constexpr float kShowerDuration = 1.1f;
constexpr engine::Color kPill{30 / 255.0f, 36 / 255.0f, 70 / 255.0f, 1};
constexpr engine::Color kDiamond{0.36f, 0.86f, 1.0f, 1};
constexpr engine::Color kHammer{0.93f, 0.55f, 0.25f, 1};
constexpr engine::Color kSwap{0.62f, 0.45f, 0.95f, 1};

// A gem: a small square stood on its corner.
void AddIcon(SceneObject& parent, engine::Color color, float centreX) {
    // Turned by 45 degrees, the 24-unit square is about 34 across from corner to corner. In the
    // counter its centre is at 26, so it ends near 43, just short of the count, which begins at
    // 0.3 * 150 = 45.
    SceneObject& icon = parent.CreateChild("Icon");
    auto& rect = icon.AddComponent<ui::RectTransform>();
    rect.SetAnchors({0, 0.5f}, {0, 0.5f});
    rect.SetSizeDelta({kIconEdge, kIconEdge});
    rect.SetAnchoredPosition({centreX, 0});
    rect.SetLocalEulerAngles({0, 0, 45});
    auto& image = icon.AddComponent<ui::Image>();
    image.SetSprite(ui_parts::RoundedRect(4));
    image.SetColor(color);
    image.SetRaycastTarget(false);
}

// A rounded pill with an icon at its left and a bold count filling the rest.
ui::Label& AddPill(SceneObject& object, engine::Color iconColor) {
    auto& image = object.AddComponent<ui::Image>();
    // A corner radius of half the counter's height, 26, makes the ends fully round.
    image.SetSprite(ui_parts::RoundedRect(kCounterSize.y / 2));
    image.SetColor(kPill);
    image.SetRaycastTarget(false);
    AddIcon(object, iconColor, kCounterSize.y / 2);
    ui::Label& count = ui_parts::AddLabel(object, "Amount", kCounterFontSize, {0.3f, 0}, {0.95f, 1});
    count.SetBold(true);
    return count;
}

// An emitter for coins that fly from where they burst into `target`; drawn through the
// clear picture of its object.
engine::fx::ParticleEmitter& AddCoins(SceneObject& object, const ui::RectTransform& target,
                                      engine::Color color) {
    auto& rect = object.AddComponent<ui::RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetSizeDelta({1, 1});
    auto& clear = object.AddComponent<ui::Image>();
    clear.SetColor({0, 0, 0, 0});
    clear.SetRaycastTarget(false);
    engine::fx::ParticleSettings settings;
    // Each coin lives exactly 1 s, longer than the 0.25 + 0.6 = 0.85 s it needs to reach the
    // target. A shorter life would end coins in mid-flight; if the flight gets longer, raise this
    // and kShowerDuration with it.
    settings.lifetime = {1.0f, 1.0f};
    settings.startSpeed = {220, 420};
    settings.spread = 180;
    settings.spawnRadius = 20;
    settings.startSize = {30, 40};
    settings.startColor = color;
    settings.endColor = color;
    settings.attractDelay = 0.25f;
    settings.attractDuration = 0.6f;
    auto& emitter = object.AddComponent<engine::fx::ParticleEmitter>(settings);
    // The emitter is given the target's address, so the target must outlive it.
    emitter.SetCollisionTarget(&target);
    return emitter;
}

} // namespace

RewardFlyIn BuildRewardFlyIn(SceneObject& canvas, SceneObject& header, float headerHeight,
                             UIStateBase& screen, GameRoot& root, float rightInset) {
    CurrencyAssets& currencies = root.Currencies();
    Resource_HardCurrency& diamonds = root.Progress().diamonds;

    SceneObject& counter = header.CreateChild("Diamonds");
    auto& counterRect = counter.AddComponent<ui::RectTransform>();
    counterRect.SetAnchors({1, 1}, {1, 1});
    counterRect.SetSizeDelta(kCounterSize);
    // The right inset leaves room for whatever the caller keeps in that corner. With an inset of 0
    // and a header 100 high, the centre is at -87, -50, so the counter ends 12 units from the
    // edge.
    counterRect.SetAnchoredPosition({-rightInset - kCounterInset - kCounterSize.x / 2, -headerHeight / 2});
    // It counts a bought pack up as the pack's coins land, though the pack is paid already.
    ui::Label& count = AddPill(counter, kDiamond);
    counter.AddComponent<DisplayedBalanceText>(diamonds, root.Shop().displayedBalances, count);

    SceneObject& flyIn = canvas.CreateChild("Reward Fly-In");
    ui_parts::Stretched(flyIn);
    // The enabler sits on the canvas, not on the object it switches, so it stays active itself
    // while the fly-in is off.
    canvas.AddComponent<StateBasedObjectEnabler>(flyIn, std::vector<UIStateBase*>{&screen});

    // The panel lies flush with the right edge when shown and one width further at rest,
    // wholly off the screen; its pill keeps the counter's inset.
    SceneObject& panel = flyIn.CreateChild("Reward Panel");
    auto& panelRect = panel.AddComponent<ui::RectTransform>();
    panelRect.SetAnchors({1, 1}, {1, 1});
    // The panel is 200 + 12 = 212 wide and its centre is 106 from the right edge, which is the
    // shown position. The pill gives the extra 12 back on its right side.
    panelRect.SetSizeDelta({kPanelSize.x + kCounterInset, kPanelSize.y});
    panelRect.SetAnchoredPosition({-(kPanelSize.x + kCounterInset) / 2, -headerHeight - kPanelBelowHeader});
    SceneObject& pill = panel.CreateChild("Pill");
    ui_parts::Stretched(pill).SetOffsetMax({-kCounterInset, 0});
    auto& panelImage = pill.AddComponent<ui::Image>();
    panelImage.SetSprite(ui_parts::RoundedRect(kPanelSize.y / 2));
    panelImage.SetColor(kPill);
    panelImage.SetRaycastTarget(false);
    // One burst serves all the collectors below, so it has to exist before the first of them is
    // made.
    SceneObject& panelCoins = flyIn.CreateChild("Reward Particles", false);
    auto& panelEmitter = AddCoins(panelCoins, panelRect, kDiamond);
    auto& burst = panelCoins.AddComponent<ResourceParticlesProgress>(
        ResourceParticlesProgress::SceneReferences{.particleSystem = &panelEmitter,
                                                   .rect = ui::RectTransform::Of(panelCoins),
                                                   .resourceCollectSFX = nullptr});

    AnimatedResourcesCollectorController::SceneReferences collector;
    // Adds one hidden line per item. The lines all fill the same pill, so they would cover each
    // other if shown together. The map is keyed by the item's address: the items must outlive the
    // panel, and adding one twice would replace its first collector.
    const auto addCollector = [&](ItemResource& item, engine::Color color) {
        SceneObject& line = pill.CreateChild(item.itemName, false);
        ui_parts::Stretched(line);
        AddIcon(line, color, kPanelSize.y / 2);
        ui::Label& amount = ui_parts::AddLabel(line, "Amount", kCounterFontSize, {0.3f, 0}, {0.95f, 1});
        amount.SetBold(true);
        collector.resources[&item] = &line.AddComponent<AnimatedResourceCollector>(
            AnimatedResourceCollector::SceneReferences{.itemResource = &item,
                                                       .resourceParticlesProgress = &burst,
                                                       .text = &amount,
                                                       .displayMode = DisplayMode::AmountFirst});
    };
    // An item without a call here has no line in the panel and no entry in the map.
    addCollector(currencies.diamondsItem, kDiamond);
    addCollector(currencies.hammerItem, kHammer);
    addCollector(currencies.swapItem, kSwap);
    collector.collectItemResourceEvent = &currencies.collectItemResource;
    collector.panel = &panelRect;
    collector.moveDuration = kPanelSlide;
    // The references are moved away here, so anything set on collector afterwards would not reach
    // the controller.
    panel.AddComponent<AnimatedResourcesCollectorController>(std::move(collector));

    // The coin shower flies into the header's counter, over everything else on the screen.
    SceneObject& coins = flyIn.CreateChild("Coin Shower Particles", false);
    // This emitter aims at the header's counter, while the panel's own aims at the panel, hence
    // two of them.
    auto& coinEmitter = AddCoins(coins, counterRect, kDiamond);
    auto& progress = coins.AddComponent<UI_CoinsParticlesProgress>(
        UI_CoinsParticlesProgress::SceneReferences{.particleSystem = &coinEmitter, .coinHitSFX = nullptr});
    // The animation gets an object of its own, because the one holding the particles starts
    // inactive.
    flyIn.CreateChild("Coin Shower")
        .AddComponent<UI_CoinsAnimation>(
            UI_CoinsAnimation::SceneReferences{.onPlayCoinsAnimation = &root.Board().diamondsFlyIn,
                                               .coinsToAwawrd = &root.Board().diamondsToAward,
                                               .audioData = nullptr,
                                               .particles = &coinEmitter,
                                               .particlesRect = ui::RectTransform::Of(coins),
                                               .coinsParticlesProgress = &progress,
                                               .duration = kShowerDuration});
    // Both are references into the scene, valid only as long as the header and the canvas keep
    // these objects.
    return {counterRect, panelRect};
}

} // namespace app
