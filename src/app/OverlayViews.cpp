/*
 * Builds two overlays that lie over the screens and answer events: a highlighter that darkens the
 * view around chosen objects, and a loading cover with a spinner and a message. Each gets its own
 * canvas, whose raycaster and, for the loading cover, canvas group are picked up from the root
 * object and passed on with the new parts. Both are wired to the events in OverlayAssets and kept
 * across scene loads, so those assets have to outlive any single scene.
 */
#include "app/OverlayViews.hpp"

#include "app/OverlayAssets.hpp"
#include "app/UiParts.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SoftMask.hpp"
#include "shell/uitools/CirclesLoadingAnimation.hpp"
#include "shell/uitools/UI_Highlighter.hpp"
#include "shell/uitools/UI_IngameLoading.hpp"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace app {
namespace {

using engine::SceneObject;

// The dark of a highlight: the lifted objects stand out, the rest stays readable.
constexpr float kFaderOpacity = 0.75f;
constexpr float kFadeDuration = 0.25f;
// The alpha is 0 because the fader starts out clear; the darkness it fades to is kFaderOpacity,
// passed on separately.
constexpr engine::Color kFaderColor{8 / 255.0f, 10 / 255.0f, 22 / 255.0f, 0};
// The loading cover: darker, as nothing under it can be used.
constexpr engine::Color kCoverColor{8 / 255.0f, 10 / 255.0f, 22 / 255.0f, 0.82f};
// A card behind the spinner and the message, so that the text never sits on blocks.
constexpr engine::Vector2 kPanelSize{440, 300};
// Measured to the card's centre, as are the other two distances from the top. The card spans 500
// to 800, the spinner 523 to 657 and the message 680 to 780, so moving one means checking all
// three.
constexpr float kPanelFromTop = 650;
constexpr float kPanelRadius = 28;
constexpr float kMessageSize = 34;
constexpr engine::Vector2 kMessageRect{400, 100};
constexpr float kMessageFromTop = 730;
// Eight dots on a ring, one turn a second.
constexpr int kCircles = 8;
constexpr float kRingRadius = 56;
constexpr float kDotSize = 22;
constexpr float kRingFromTop = 590;
constexpr float kCirclesDuration = 1.0f;

// Makes a new sprite at each call, so a change to one circle's sprite does not reach the others.
engine::render::SpritePtr Circle() {
    auto sprite = std::make_shared<engine::render::Sprite>();
    sprite->kind = engine::render::Sprite::Kind::Circle;
    return sprite;
}

// The fader is created before the masks, which puts the masks after it among the root's children.
// The image, the button and the soft mask all sit on the one fader object.
UI_Highlighter& AddHighlighter(engine::Scene& scene, OverlayAssets& assets) {
    engine::ui::Canvas& canvas = ui_parts::AddCanvas(scene, "Highlighter", kHighlighterSortingOrder);
    SceneObject& root = canvas.Owner();
    SceneObject& fader = root.CreateChild("Fader");
    ui_parts::Stretched(fader);
    auto& faderImage = fader.AddComponent<engine::ui::Image>();
    faderImage.SetColor(kFaderColor);
    auto& faderButton = fader.AddComponent<engine::ui::Button>();
    auto& softMask = fader.AddComponent<engine::ui::SoftMask>();
    SceneObject& masks = root.CreateChild("Masks");
    auto& masksRect = ui_parts::Stretched(masks);
    // Filled by position, so the order has to follow the fields of Parts. The raycaster is
    // expected on the root already, put there by AddCanvas.
    UI_Highlighter::Parts parts{canvas,     *root.GetComponent<engine::ui::GraphicRaycaster>(),
                                faderImage, faderButton,
                                masksRect,  softMask};
    auto& highlighter = root.AddComponent<UI_Highlighter>(assets.highlightObject, assets.deactivateHighlight,
                                                          parts, kFaderOpacity, kFadeDuration, Circle());
    // Keeping the root keeps its children too, so the parts passed above stay valid after a scene
    // change.
    scene.GetEngine().DontDestroyOnLoad(root);
    return highlighter;
}

UI_IngameLoading& AddIngameLoading(engine::Scene& scene, OverlayAssets& assets) {
    engine::ui::Canvas& canvas = ui_parts::AddCanvas(scene, "Ingame Loading", kIngameLoadingSortingOrder);
    SceneObject& root = canvas.Owner();
    SceneObject& cover = root.CreateChild("Cover");
    ui_parts::Stretched(cover);
    cover.AddComponent<engine::ui::Image>().SetColor(kCoverColor);
    SceneObject& panel = root.CreateChild("Panel");
    ui_parts::Centred(panel, kPanelSize, kPanelFromTop);
    auto& panelImage = panel.AddComponent<engine::ui::Image>();
    panelImage.SetSprite(ui_parts::RoundedRect(kPanelRadius));
    panelImage.SetColor(ui_parts::kQuiet);

    SceneObject& ring = root.CreateChild("Circles");
    // The dots' centres lie on the radius, so half a dot sticks out on either side: 2 * 56 + 22 =
    // 134.
    ui_parts::Centred(ring, {2 * kRingRadius + kDotSize, 2 * kRingRadius + kDotSize}, kRingFromTop);
    std::vector<engine::ui::Image*> dots;
    for (int i = 0; i < kCircles; ++i) {
        SceneObject& dot = ring.CreateChild("Circle " + std::to_string(i));
        auto& rect = dot.AddComponent<engine::ui::RectTransform>();
        // Clockwise from the top, as the light runs.
        const double angle = std::numbers::pi / 2 - 2 * std::numbers::pi * i / kCircles;
        // With y upwards, dot 0 lands at (0, 56) on top, dot 2 at (56, 0) on the right and dot 4
        // at (0, -56) at the bottom.
        rect.SetAnchoredPosition({kRingRadius * static_cast<float>(std::cos(angle)),
                                  kRingRadius * static_cast<float>(std::sin(angle))});
        rect.SetSizeDelta({kDotSize, kDotSize});
        auto& image = dot.AddComponent<engine::ui::Image>();
        image.SetSprite(Circle());
        image.SetColor(ui_parts::kGold);
        image.SetRaycastTarget(false);
        dots.push_back(&image);
    }
    // The order of the list is the order round the ring, so the dots must be pushed clockwise for
    // the light to run that way.
    auto& circles = ring.AddComponent<CirclesLoadingAnimation>(kCirclesDuration, dots);

    engine::ui::Label& message =
        ui_parts::AddLabelAt(root, "Message", kMessageSize, kMessageRect, kMessageFromTop);
    message.SetWordWrapping(true);

    UI_IngameLoading::Parts parts{circles, *root.GetComponent<engine::ui::CanvasGroup>(), canvas,
                                  *root.GetComponent<engine::ui::GraphicRaycaster>(), message};
    auto& loading = root.AddComponent<UI_IngameLoading>(assets.showIngameLoading, assets.hideIngameLoading,
                                                        parts, kFadeDuration);
    scene.GetEngine().DontDestroyOnLoad(root);
    return loading;
}

} // namespace

// The braces evaluate from left to right, so the highlighter is built first. Calling this twice
// would leave two sets of overlays answering the same events.
OverlayViews AddOverlays(engine::Scene& scene, OverlayAssets& assets) {
    return {AddHighlighter(scene, assets), AddIngameLoading(scene, assets)};
}

} // namespace app
