/*
 * Sets up one canvas holding the speech bubble, with two text faces stacked in it, and the hand,
 * then passes their rects and the four show and hide events to the TWTutorialHelper on that
 * canvas. Nothing is shown here: bubble, faces and hand all start at scale 0 and are raised later
 * through the pointers handed over at the end. The parts are therefore built from the inside out,
 * labels before faces, faces before the panel, and the helper last.
 */
#include "app/TutorialHelperView.hpp"

#include "app/GameRoot.hpp"
#include "app/UiParts.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "tutorial/TWTutorialHelper.hpp"
#include "tutorial/TWTutorialTextContainer.hpp"
#include "tutorial/TWTutorialTextPanel.hpp"

#include <string>

namespace app {
namespace {

using engine::SceneObject;
namespace ui = engine::ui;

// Above the popups: a walk-through may point at a popup's button.
constexpr int kHelperSortingOrder = 30;
constexpr engine::Vector2 kBubbleSize{520, 220};
constexpr float kBubbleCornerRadius = 32;
constexpr engine::Color kBubbleColor{0.97f, 0.97f, 1.0f, 1};
constexpr engine::Color kBubbleTextColor{30 / 255.0f, 36 / 255.0f, 70 / 255.0f, 1};
constexpr float kBubbleFontSize = 30;
// Serves both as the text's inset on all four sides and as the logo's height above the bubble's
// bottom edge, so changing it moves both.
constexpr float kBubbleTextMargin = 24;
constexpr engine::Vector2 kLogoSize{90, 90};
constexpr float kTextPanelScaleDuration = 0.25f;
constexpr engine::Vector2 kHandSize{120, 140};
constexpr float kHandFontSize = 120;
constexpr const char* kHandGlyph = "\u261D";

// One face of the bubble, hidden until it takes a text.
TWTutorialTextContainer& AddTextContainer(SceneObject& bubble, std::string name) {
    SceneObject& face = bubble.CreateChild(std::move(name));
    // The bubble has scale 0 of its own, and a parent's scale multiplies into its children, so a
    // face is seen only when both have been raised.
    ui_parts::Stretched(face).SetLocalScale({0, 0, 0});
    auto& panel = face.AddComponent<ui::Image>();
    panel.SetSprite(ui_parts::RoundedRect(kBubbleCornerRadius));
    panel.SetColor(kBubbleColor);
    panel.SetRaycastTarget(false);
    SceneObject& logo = face.CreateChild("Logo");
    auto& logoRect = logo.AddComponent<ui::RectTransform>();
    // Anchor and pivot are both the bottom centre, so the position below is the gap between the
    // two bottom edges: the 90-unit logo covers heights 24 to 114 of the 220-unit bubble.
    logoRect.SetAnchors({0.5f, 0}, {0.5f, 0});
    logoRect.SetPivot({0.5f, 0});
    logoRect.SetSizeDelta(kLogoSize);
    logoRect.SetAnchoredPosition({0, kBubbleTextMargin});
    auto& logoImage = logo.AddComponent<ui::Image>();
    logoImage.SetRaycastTarget(false);
    // Starts switched off because it has no sprite yet; the container receives the pointer to it
    // along with the label.
    logoImage.SetEnabled(false);
    ui::Label& text = ui_parts::AddLabel(face, "Text", kBubbleFontSize, {0, 0}, {1, 1});
    text.SetColor(kBubbleTextColor);
    // With anchors stretched over the face, the size delta is added to the face's size: 520 by 220
    // less 48 each way leaves 472 by 172 for the text.
    ui::RectTransform::Of(text.Owner())->SetSizeDelta({-2 * kBubbleTextMargin, -2 * kBubbleTextMargin});
    return face.AddComponent<TWTutorialTextContainer>(std::vector<ui::Label*>{&text}, &logoImage);
}

} // namespace

ui::Label& AddPointingHand(SceneObject& object) {
    auto& glyph = object.AddComponent<ui::Label>();
    glyph.SetFontSize(kHandFontSize);
    glyph.SetAlignment(engine::render::TextAlign::Center);
    glyph.SetRaycastTarget(false);
    // The hand is text, so its size follows the font size and not the rect; a larger rect alone
    // only shifts the centred glyph.
    glyph.SetText(kHandGlyph);
    return glyph;
}

void BuildTutorialHelper(engine::Scene& scene, GameRoot& root) {
    TutorialAssets& assets = root.Tutorial();
    SceneObject& canvas = ui_parts::AddCanvas(scene, "Tutorial Helper Canvas", kHelperSortingOrder).Owner();

    SceneObject& defaultPosition = canvas.CreateChild("Helper Default Position");
    auto& defaultRect = defaultPosition.AddComponent<ui::RectTransform>();
    // Only the place of this rect matters, so it has no size and draws nothing.
    defaultRect.SetSizeDelta({0, 0});
    SceneObject& bubble = canvas.CreateChild("Helper");
    auto& bubbleRect = bubble.AddComponent<ui::RectTransform>();
    bubbleRect.SetSizeDelta(kBubbleSize);
    bubbleRect.SetLocalScale({0, 0, 0});
    TWTutorialTextContainer& first = AddTextContainer(bubble, "Text Container 1");
    TWTutorialTextContainer& second = AddTextContainer(bubble, "Text Container 2");
    // The panel takes both faces by reference, so they must be built before it.
    auto& panel = bubble.AddComponent<TWTutorialTextPanel>(first, second, kTextPanelScaleDuration);

    SceneObject& hand = canvas.CreateChild("Hand Helper");
    auto& handRect = hand.AddComponent<ui::RectTransform>();
    // The pivot is the middle of the top edge, so the rect hangs below the point it is placed at
    // and the hand points up to it from underneath.
    handRect.SetPivot({0.5f, 1});
    handRect.SetSizeDelta(kHandSize);
    handRect.SetLocalScale({0, 0, 0});
    AddPointingHand(hand);

    canvas.AddComponent<TWTutorialHelper>(TWTutorialHelper::References{.onShowHelper = &assets.showHelper,
                                                                       .onHideHelper = &assets.hideHelper,
                                                                       .onShowHandHelper = &assets.showHand,
                                                                       .onHideHandHelper = &assets.hideHand,
                                                                       .tutorialTextPanel = &panel,
                                                                       .helper = &bubbleRect,
                                                                       .helperDefaultPosition = &defaultRect,
                                                                       .handHelper = &handRect});
}

} // namespace app
