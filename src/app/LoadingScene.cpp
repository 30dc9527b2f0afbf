/*
 * Registers the two scenes and builds the first: backdrop, logo and progress bar, plus the
 * components that run the start-up. The loading and start-up controllers are given the same
 * all-systems-initialized object, and a relay gets the signal that starts the systems. The scene
 * builders hold the root by reference, so it must outlive the engine's use of them.
 */
#include "app/LoadingScene.hpp"

#include "app/AdPlaceholderView.hpp"
#include "app/BoardScene.hpp"
#include "app/Branding.hpp"
#include "app/GameRoot.hpp"
#include "app/OverlayViews.hpp"
#include "app/SaveNotice.hpp"
#include "app/SceneStartRelay.hpp"
#include "app/UiParts.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "shell/GameStartupController.hpp"
#include "shell/LoadingSceneController.hpp"
#include "shell/ProgressBar.hpp"

namespace app {
namespace {

using engine::SceneObject;

constexpr engine::Vector2 kTrackSize{480, 30};
constexpr float kTrackFromTop = 900;
// The fill runs inside the track with this much of the track showing round it.
constexpr float kTrackInset = 6;
constexpr engine::Color kTrackColor{14 / 255.0f, 17 / 255.0f, 30 / 255.0f, 1};

// A rounded track with the fill sliding in from the left inside a clipping rect.
ProgressBar& AddProgressBar(SceneObject& canvas) {
    SceneObject& track = canvas.CreateChild("Loading Bar");
    ui_parts::Centred(track, kTrackSize, kTrackFromTop);
    auto& trackImage = track.AddComponent<engine::ui::Image>();
    // Half the track's height, 30 / 2 = 15, makes the ends fully round; the fill does the same
    // with 18 / 2 = 9.
    trackImage.SetSprite(ui_parts::RoundedRect(kTrackSize.y / 2));
    trackImage.SetColor(kTrackColor);

    SceneObject& bar = track.CreateChild("Bar");
    auto& barRect = ui_parts::Stretched(bar);
    // On a stretched rect a negative size delta shrinks it: 12 off each axis leaves 468 by 18.
    barRect.SetSizeDelta({-2 * kTrackInset, -2 * kTrackInset});
    // Without the mask the fill, which starts shifted to the left, would be drawn outside the
    // track.
    bar.AddComponent<engine::ui::Mask>();

    SceneObject& fill = bar.CreateChild("Fill");
    // As wide as the bar, 480 - 2 * 6 = 468, so an offset of -468 puts it wholly outside the clip
    // and 0 fills the bar.
    auto& fillRect = ui_parts::Stretched(fill);
    // Empty from the first frame: the bar only ever grows.
    fillRect.SetAnchoredPosition({-(kTrackSize.x - 2 * kTrackInset), 0});
    auto& fillImage = fill.AddComponent<engine::ui::Image>();
    fillImage.SetSprite(ui_parts::RoundedRect((kTrackSize.y - 2 * kTrackInset) / 2));
    fillImage.SetColor(ui_parts::kGold);
    return bar.AddComponent<ProgressBar>(&fillRect);
}

} // namespace

void RegisterScenes(engine::Engine& engine, GameRoot& root) {
    engine.RegisterScene(kLoadingSceneBuildIndex, "Loading",
                         [&root](engine::Scene& scene) { BuildLoadingScene(scene, root); });
    // The index is the loading controller's own constant, so the two cannot drift apart.
    engine.RegisterScene(LoadingSceneController::kMainSceneBuildIndex, "Main",
                         [&root](engine::Scene& scene) { BuildBoardScene(scene, root); });
}

void BuildLoadingScene(engine::Scene& scene, GameRoot& root) {
    SceneObject& canvas = ui_parts::AddCanvas(scene, "Loading Canvas", 0).Owner();
    branding::AddBackdrop(canvas);
    branding::AddLogo(canvas);
    ProgressBar& bar = AddProgressBar(canvas);

    SceneObject& loading = scene.CreateObject("Loading");
    loading.AddComponent<LoadingSceneController>(root.AllSystemsInitialized(), bar);
    scene.CreateObject("Game Startup").AddComponent<GameStartupController>(root.AllSystemsInitialized());
    loading.AddComponent<SceneStartRelay>(root.StartSystemsSignal());
    // Passed as a function so that the notice gets the answer when it asks, not the one at build
    // time.
    AddSaveNotice(scene, [&root] { return root.SavesThisRun(); });
    AddAdPlaceholder(scene, root);
    AddOverlays(scene, root.Overlays());
}

} // namespace app
