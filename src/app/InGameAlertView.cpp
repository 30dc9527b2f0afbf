/*
 * Builds the alert's popup once, hidden, on a canvas that survives scene loads. The widgets are
 * made before the popup component because it is given their addresses. The component also gets the
 * root's isShowing flag, which the main menu's trigger reads to decide whether later triggers may
 * run.
 */
#include "app/InGameAlertView.hpp"

#include "app/GameRoot.hpp"
#include "app/PopupParts.hpp"
#include "app/UiParts.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"
#include "shell/InGameAlertPopup.hpp"

#include <string>

namespace app {
namespace {

using engine::SceneObject;

// Over every screen and popup, under the overlays and the save notice.
constexpr int kSortingOrder = 30;
constexpr engine::Vector2 kPanelSize{620, 660};
constexpr TextSlot kTitle{44, 70, 64};
constexpr TextSlot kText{30, 240, 240};
constexpr engine::Vector2 kButtonSize{420, 96};
constexpr float kPrimaryFromTop = 450;
// 120 below the primary button, which with buttons 96 high leaves a gap of 24.
constexpr float kSecondaryFromTop = 570;

} // namespace

InGameAlertPopup& BuildInGameAlertPopup(engine::Scene& scene, GameRoot& root) {
    PopupFrame frame = AddPopupFrame(scene, "In-Game Alert", kSortingOrder, kPanelSize);
    scene.GetEngine().DontDestroyOnLoad(frame.canvas);
    // AddPopupFrame must already have put a CanvasGroup and a GraphicRaycaster on the canvas, as
    // both are dereferenced at once.
    auto& group = *frame.canvas.GetComponent<engine::ui::CanvasGroup>();
    group.SetAlpha(0.0f);
    auto& raycaster = *frame.canvas.GetComponent<engine::ui::GraphicRaycaster>();
    // Alpha 0 only hides the popup: with its raycaster on, at sorting order 30, it would still
    // take the taps meant for the screens below.
    raycaster.SetEnabled(false);

    engine::ui::Label& title = AddPanelTitle(frame.panel, kTitle);
    engine::ui::Label& text = AddPanelText(frame.panel, "Text", kText);
    ui_parts::ButtonParts primary =
        ui_parts::AddButton(frame.panel, "Primary Button", kButtonSize, kPrimaryFromTop, ui_parts::kGreen);
    ui_parts::ButtonParts secondary = ui_parts::AddButton(frame.panel, "Secondary Button", kButtonSize,
                                                          kSecondaryFromTop, ui_parts::kQuiet);

    auto& popup = frame.canvas.AddComponent<InGameAlertPopup>(
        InGameAlertPopup::Parts{.isShowing = &root.InGameAlert().isShowing,
                                .graphicRaycaster = &raycaster,
                                .canvasGroup = &group,
                                .headerText = &title,
                                .contentText = &text,
                                .primaryButton = &primary.button,
                                .primaryButtonText = &primary.caption,
                                .secondaryButton = &secondary.button,
                                .secondaryButtonText = &secondary.caption,
                                .fadeDuration = InGameAlertPopup::kDefaultFadeDuration,
                                .openUrl = [&root](std::string_view url) { root.Device().OpenUrl(url); }});
    // The dim around the panel is the outside area: a tap there closes the alert.
    auto& dim = frame.canvas.Find("Content/Dim")->AddComponent<engine::ui::Button>();
    // Find depends on the object names AddPopupFrame uses, so a rename there must be matched in
    // the path above.
    dim.OnClick().Add(engine::Bind<&InGameAlertPopup::Close>(&popup));
    return popup;
}

} // namespace app
