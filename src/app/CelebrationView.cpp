/*
 * Assembles the celebration's objects under the game canvas and hands them, with the root's shared
 * events and variables, to one GratificationAnimationController. The controller gets everything
 * through a single SceneReferences value, so the parts are made first and the controller last. An
 * animation of three steps grows the cheer, holds it and then calls back into the controller to
 * award the diamonds and hide. A tap on the dimmed overlay leads to the same Hide.
 */
#include "app/CelebrationView.hpp"

#include "app/GameRoot.hpp"
#include "app/UiParts.hpp"
#include "board/effects/GratificationAnimationController.hpp"
#include "engine/SceneObject.hpp"
#include "engine/fx/ParticleEmitter.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/animation/Anim_BaseTarget.hpp"
#include "framework/animation/AnimationController.hpp"

namespace app {
namespace {

using engine::SceneObject;
using Kestrion::Tallyworks::Board::GratificationAnimationController;
namespace ui = engine::ui;

constexpr engine::Color kDim{0, 0, 0, 0.55f};
constexpr engine::Vector2 kContainerSize{640, 300};
constexpr float kCheerFontSize = 96;
constexpr float kCheerHeight = 140;
// The award's floating text starts under the cheer.
constexpr float kSpawnBelowCheer = 60;
// Long enough to read the cheer before it goes.
constexpr float kGrowDuration = 0.35f;
constexpr float kHoldDuration = 1.2f;

// The cheer's container from nothing to its full size, overshooting a little.
const Param_Scale& GrowIn() {
    static const Param_Scale grow = [] {
        Param_Scale parameters;
        parameters.Duration = kGrowDuration;
        parameters.EaseType = engine::tween::Ease::OutBack;
        parameters.StartValue = Param_Base::StartValueType::Override;
        parameters.StartScale = {0, 0, 0};
        parameters.EndValue = {1, 1, 1};
        return parameters;
    }();
    return grow;
}

engine::fx::ParticleSettings Sparkles() {
    engine::fx::ParticleSettings settings;
    settings.bursts = {{0.0f, 60}};
    settings.lifetime = {0.8f, 1.4f};
    settings.startSpeed = {180, 460};
    settings.spread = 180;
    settings.spawnRadius = 60;
    settings.gravity = {0, -420};
    settings.startSize = {8, 16};
    settings.startColor = ui_parts::kGold;
    // The same gold with zero alpha, so the sparkles fade out without shifting in hue.
    settings.endColor = {ui_parts::kGold.r, ui_parts::kGold.g, ui_parts::kGold.b, 0};
    return settings;
}

} // namespace

GratificationAnimationController& BuildCelebration(SceneObject& canvas, GameRoot& root) {
    // Made switched off, so nothing shows or takes presses while the parts below are still being
    // joined.
    SceneObject& overlay = canvas.CreateChild("Celebration", false);
    ui_parts::Stretched(overlay);
    // Filled in step by step below and passed on only when complete. Most entries are addresses of
    // objects the root or this overlay owns, so the root has to outlive the celebration.
    GratificationAnimationController::SceneReferences references;
    references.localizationSystem = root.Localization();
    references.currency = &root.Progress().diamonds;
    references.highComboRewardVariable = root.Board().highComboReward.get();
    references.animationDiamondsToAward = &root.Board().diamondsToAward;
    references.canvasGroup = &overlay.AddComponent<ui::CanvasGroup>();
    // The dim takes every press, so the board waits under the celebration; a tap ends it.
    overlay.AddComponent<ui::Image>().SetColor(kDim);
    auto& tap = overlay.AddComponent<ui::Button>();
    // On the dim, from the screen's middle: the draw pass draws an emitter with the graphics
    // of its object, and one without any is never drawn.
    references.particleSystem = &overlay.AddComponent<engine::fx::ParticleEmitter>(Sparkles());

    SceneObject& container = overlay.CreateChild("Container");
    auto& containerRect = container.AddComponent<ui::RectTransform>();
    containerRect.SetSizeDelta(kContainerSize);
    references.container = &containerRect;
    // Centred at 150 of the container's 300, the cheer covers 80 to 220.
    ui::Label& cheer = ui_parts::AddLabelAt(container, "Text", kCheerFontSize,
                                            {kContainerSize.x, kCheerHeight}, kContainerSize.y / 2);
    cheer.SetBold(true);
    cheer.SetColor(ui_parts::kGold);
    // A cheer too long for the box shrinks to fit, down to 48 and never above 96, since its length
    // depends on the text it is given.
    cheer.SetAutoSize(true);
    cheer.SetFontSizeRange(kCheerFontSize / 2, kCheerFontSize);
    references.text = &cheer;
    SceneObject& spawn = container.CreateChild("Diamonds Spawn");
    // An empty point that only marks a position: 150 + 70 + 60 = 280, which is 60 under the
    // cheer's lower edge at 220 and still inside the container.
    references.diamondsSpawnPosition =
        &ui_parts::Centred(spawn, {0, 0}, kContainerSize.y / 2 + kCheerHeight / 2 + kSpawnBelowCheer);

    auto& animation = overlay.AddComponent<AnimationController>();
    animation.AddStep<AddAnimationStep>(AddAnimationStep::OperationType::Append,
                                        container.AddComponent<Anim_Scale>(containerRect), &GrowIn());
    animation.AddStep<DelayAnimationStep>(DelayAnimationStep::OperationType::Append, kHoldDuration);
    // Reached after the growth and the hold, 0.35 + 1.2 = 1.55 seconds in. Its callbacks need the
    // controller, which does not exist yet, so the step is kept by reference and filled in at the
    // end.
    auto& end = animation.AddStep<CallbackAnimationStep>();
    references.animationController = &animation;
    // The board's sounds must be set before this runs, as the pointer is followed here.
    references.highComboSFX = &root.Board().sounds->combo;
    references.onPlayDiamondsAnimationEvent = &root.Board().diamondsFlyIn;

    auto& celebration = overlay.AddComponent<GratificationAnimationController>(references);
    // The award is added before the hiding, so that the diamonds start from an overlay that is
    // still up.
    end.Events().Add(engine::Bind<&GratificationAnimationController::AwardDiamonds>(&celebration));
    end.Events().Add(engine::Bind<&GratificationAnimationController::Hide>(&celebration));
    tap.OnClick().Add(engine::Bind<&GratificationAnimationController::Hide>(&celebration));
    return celebration;
}

} // namespace app
