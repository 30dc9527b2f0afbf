/*
 * Builds a hidden banner on a canvas that outlives scene loads, then asks `savesThisRun` each
 * frame until it first answers false. That answer shows the banner for `kShownSeconds` and ends
 * the polling for the rest of the component's life.
 */
#include "app/SaveNotice.hpp"

#include "app/UiParts.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

#include <utility>

namespace app {
namespace {

// Over every screen and popup.
constexpr int kNoticeSortingOrder = 1000;
// A strip across the lower part of the screen, clear of the board and the menu's buttons.
constexpr engine::Vector2 kBannerSize{660, 120};
constexpr float kBannerFromTop = 1130;
constexpr float kBannerRadius = 24;
constexpr float kTextSize = 28;
// Room between the text and the banner's rounded ends.
constexpr float kTextInset = 28;
constexpr engine::Color kBannerColor{0.62f, 0.16f, 0.16f, 0.94f};
constexpr const char* kText =
    "Progress cannot be saved right now: what you do will be lost when the game closes.";

} // namespace

SaveNotice::SaveNotice(std::function<bool()> savesThisRun, engine::SceneObject& banner)
    : _savesThisRun(std::move(savesThisRun)), _banner(banner) {}

void SaveNotice::Awake() {
    _banner.SetActive(false);
}

void SaveNotice::Update() {
    // `_shown` is tested first, so the stores are not asked again once the notice has been given.
    if (_shown || _savesThisRun()) {
        return;
    }
    _shown = true;
    _banner.SetActive(true);
    // Unscaled time lets the banner go away on schedule even while the game's time is paused or
    // slowed.
    Invoke([this] { _banner.SetActive(false); }, kShownSeconds, engine::TimeMode::Unscaled);
}

SaveNotice& AddSaveNotice(engine::Scene& scene, std::function<bool()> savesThisRun) {
    engine::SceneObject& canvas = ui_parts::AddCanvas(scene, "Save Notice", kNoticeSortingOrder).Owner();
    engine::SceneObject& banner = canvas.CreateChild("Banner");
    ui_parts::Centred(banner, kBannerSize, kBannerFromTop);
    auto& face = banner.AddComponent<engine::ui::Image>();
    face.SetSprite(ui_parts::RoundedRect(kBannerRadius));
    face.SetColor(kBannerColor);
    // Taps on the banner's face go through to whatever lies under it.
    face.SetRaycastTarget(false);
    engine::ui::Label& text = ui_parts::AddLabel(banner, "Text", kTextSize, {0, 0}, {1, 1});
    // The label stretches over the banner, so a negative size delta shrinks it: 660 - 2 * 28
    // leaves 604 units for the text.
    text.Owner().GetComponent<engine::ui::RectTransform>()->SetSizeDelta({-2 * kTextInset, 0});
    text.SetWordWrapping(true);
    text.SetText(kText);
    // The component sits on the canvas and not on the banner, which it switches off itself.
    auto& notice = canvas.AddComponent<SaveNotice>(std::move(savesThisRun), banner);
    scene.GetEngine().DontDestroyOnLoad(canvas);
    return notice;
}

} // namespace app
