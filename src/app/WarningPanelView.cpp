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

// One line of text across most of the board's width.
constexpr engine::Vector2 kBubbleSize{640, 88};
constexpr float kBubbleCornerRadius = 24;
constexpr float kTextFontSize = 32;
constexpr float kTextInset = 24;
constexpr engine::Color kBubbleColor{24 / 255.0f, 28 / 255.0f, 58 / 255.0f, 0.95f};
// The bubble's tail points down at the block.
constexpr float kTailSize = 30;
// The bubble's centre sits this far above the block's centre: half a 110-unit block, the
// tail and half the bubble, so that the tail's tip just clears the block.
constexpr float kYOffset = 55 + kTailSize * 0.6f + kBubbleSize.y / 2 + 8;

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
    auto& bubble = container.AddComponent<ui::Image>();
    bubble.SetSprite(ui_parts::RoundedRect(kBubbleCornerRadius));
    bubble.SetColor(kBubbleColor);
    bubble.SetRaycastTarget(false);

    ui::Label& tail = ui_parts::AddLabel(container, "Tail", kTailSize, {0.5f, 0}, {0.5f, 0});
    auto& tailRect = *ui::RectTransform::Of(tail.Owner());
    tailRect.SetSizeDelta({kTailSize * 1.5f, kTailSize});
    tailRect.SetAnchoredPosition({0, -kTailSize * 0.3f});
    tail.SetText("\u25BC");
    tail.SetColor(kBubbleColor);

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
