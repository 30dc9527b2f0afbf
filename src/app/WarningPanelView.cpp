#include "app/WarningPanelView.hpp"

#include "app/GameRoot.hpp"
#include "app/UiParts.hpp"
#include "board/WarningPanelController.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

namespace app {
namespace {

namespace ui = engine::ui;

// Two lines of text across the board's width. The bubble stays on the screen's centre line
// whatever the block's column, so it has no tail to point with.
constexpr engine::Vector2 kBubbleSize{600, 104};
constexpr float kBubbleCornerRadius = 26;
constexpr float kTextFontSize = 30;
constexpr float kTextInset = 24;
constexpr engine::Color kBubbleColor{24 / 255.0f, 28 / 255.0f, 58 / 255.0f, 1};
constexpr float kBubbleBorder = 3;
// The bubble's centre sits this far above the block's centre: half a 110-unit block, a
// small gap and half the bubble, so that it stands just clear of the block.
constexpr float kYOffset = 55 + 10 + kBubbleSize.y / 2;

} // namespace

Kestrion::Tallyworks::Tutorial::WarningPanelController& BuildWarningPanel(engine::SceneObject& gameCanvas,
                                                                          GameRoot& root) {
    // The panel fills the screen, so that a block's place maps to the bubble's height; it
    // has no picture and takes no presses.
    engine::SceneObject& panel = gameCanvas.CreateChild("Warning Panel");
    ui_parts::Stretched(panel);

    engine::SceneObject& container = panel.CreateChild("Container", false);
    container.AddComponent<ui::RectTransform>().SetSizeDelta(kBubbleSize);
    auto& group = container.AddComponent<ui::CanvasGroup>();
    group.SetAlpha(0);
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    // A gold rim sets the bubble apart from the blocks it covers.
    auto& rim = container.AddComponent<ui::Image>();
    rim.SetSprite(ui_parts::RoundedRect(kBubbleCornerRadius));
    rim.SetColor(ui_parts::kGold);
    rim.SetRaycastTarget(false);
    engine::SceneObject& face = container.CreateChild("Face");
    ui_parts::Stretched(face).SetSizeDelta({-2 * kBubbleBorder, -2 * kBubbleBorder});
    auto& bubble = face.AddComponent<ui::Image>();
    bubble.SetSprite(ui_parts::RoundedRect(kBubbleCornerRadius - kBubbleBorder));
    bubble.SetColor(kBubbleColor);
    bubble.SetRaycastTarget(false);

    ui::Label& text = ui_parts::AddLabel(container, "Text", kTextFontSize, {0, 0}, {1, 1});
    ui::RectTransform::Of(text.Owner())->SetSizeDelta({-2 * kTextInset, 0});
    text.SetBold(true);
    text.SetAutoSize(true);
    text.SetFontSizeRange(kTextFontSize / 2, kTextFontSize);

    return panel.AddComponent<Kestrion::Tallyworks::Tutorial::WarningPanelController>(
        Kestrion::Tallyworks::Tutorial::WarningPanelController::Parts{.localizationSystem =
                                                                          root.Localization(),
                                                                      .container = &container,
                                                                      .canvasGroup = &group,
                                                                      .text = &text,
                                                                      .yOffset = kYOffset});
}

} // namespace app
