/*
 * Small builders that add rects, images, labels and buttons to scene objects, each returning what
 * the caller may want to adjust further. The larger ones are layered on the smaller: AddButton
 * places a rect and calls MakeButton, which uses RoundedRect and AddLabel. A rect is added once
 * per object, so a caller picks one of the placing functions and then changes the rect it gets
 * back.
 */
#include "app/UiParts.hpp"

#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/localization/LocalizedTextWithKeySelection.hpp"
#include "shell/uitools/UIText_VariableDisplay.hpp"

#include <memory>
#include <utility>

namespace app::ui_parts {
namespace {

// Corner radius over height: soft corners, not a pill.
constexpr float kButtonRoundness = 0.32f;
// Caption size over button height.
constexpr float kCaptionScale = 0.42f;

// Adds no rect itself; both callers give the object one first.
engine::ui::Label& CentredLabel(engine::SceneObject& object, float size) {
    auto& label = object.AddComponent<engine::ui::Label>();
    label.SetFontSize(size);
    label.SetAlignment(engine::render::TextAlign::Center);
    label.SetRaycastTarget(false);
    return label;
}

} // namespace

engine::ui::Canvas& AddCanvas(engine::Scene& scene, std::string name, int sortingOrder) {
    engine::SceneObject& object = scene.CreateObject(std::move(name));
    object.AddComponent<engine::ui::RectTransform>();
    auto& canvas = object.AddComponent<engine::ui::Canvas>();
    canvas.SetReferenceResolution(kCanvasReference);
    canvas.SetSortingOrder(sortingOrder);
    object.AddComponent<engine::ui::GraphicRaycaster>();
    object.AddComponent<engine::ui::CanvasGroup>();
    return canvas;
}

engine::ui::RectTransform& TopAnchored(engine::SceneObject& object) {
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    // Anchor and pivot share the top centre, so a position of y = -50 puts the rect's top edge 50
    // units below the parent's. Centred differs in measuring to the rect's centre.
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.SetPivot({0.5f, 1});
    return rect;
}

engine::ui::RectTransform& Stretched(engine::SceneObject& object) {
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    // Zero means exactly the parent's size; callers wanting an inset set a negative delta
    // afterwards, as the tutorial bubble's text does.
    rect.SetSizeDelta({0, 0});
    return rect;
}

engine::SceneObject& AddContent(engine::SceneObject& canvas) {
    engine::SceneObject& content = canvas.CreateChild("Content");
    Stretched(content);
    return content;
}

engine::ui::RectTransform& Centred(engine::SceneObject& object, engine::Vector2 size, float fromTop) {
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.SetSizeDelta(size);
    // Heights grow upwards, so a distance down from the top is negated: a `fromTop` of 100 becomes
    // y = -100.
    rect.SetAnchoredPosition({0, -fromTop});
    return rect;
}

engine::render::SpritePtr RoundedRect(float radius) {
    // Each call makes a new sprite, so changing one shape never alters another.
    auto sprite = std::make_shared<engine::render::Sprite>();
    sprite->kind = engine::render::Sprite::Kind::RoundedRect;
    sprite->cornerRadius = radius;
    return sprite;
}

engine::render::SpritePtr VerticalGradient(engine::Color top, engine::Color bottom) {
    auto sprite = std::make_shared<engine::render::Sprite>();
    sprite->kind = engine::render::Sprite::Kind::VerticalGradient;
    sprite->top = top;
    sprite->bottom = bottom;
    return sprite;
}

engine::ui::Label& AddLabel(engine::SceneObject& parent, std::string name, float size,
                            engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
    engine::SceneObject& object = parent.CreateChild(std::move(name));
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta({0, 0});
    return CentredLabel(object, size);
}

engine::ui::Label& AddLabelAt(engine::SceneObject& parent, std::string name, float size,
                              engine::Vector2 rectSize, float fromTop) {
    engine::SceneObject& object = parent.CreateChild(std::move(name));
    Centred(object, rectSize, fromTop);
    return CentredLabel(object, size);
}

void Localize(engine::ui::Label& label, LocalizationSystem* localization, std::string key,
              TextCase textCase) {
    // The key is then set once as plain text: `textCase` is not applied and no component is added
    // to follow the language.
    if (localization == nullptr) {
        label.SetText(std::move(key));
        return;
    }
    label.Owner().AddComponent<LocalizedTextWithKeySelection>(label, *localization, std::move(key), textCase);
}

void ShowVariable(engine::ui::Label& label, DisplayStringValueScriptableObject& variable,
                  std::string_view caption) {
    using Display = UIText_VariableDisplay<DisplayStringValueScriptableObject>;
    // An empty caption skips Display::Caption and is passed on as an empty string.
    label.Owner().AddComponent<Display>(variable,
                                        caption.empty() ? std::string() : Display::Caption(caption));
}

// Only the height sets the proportions. For a size of 300 by 100 the corner radius is 32, the
// caption's font size 42, and the caption's width 300 - 64 = 236. The size is not read from the
// rect, so the two must agree.
ButtonParts MakeButton(engine::SceneObject& object, engine::Vector2 size, engine::Color color) {
    auto& face = object.AddComponent<engine::ui::Image>();
    face.SetSprite(RoundedRect(size.y * kButtonRoundness));
    face.SetColor(color);
    auto& button = object.AddComponent<engine::ui::Button>();
    engine::ui::Label& caption = AddLabel(object, "Caption", size.y * kCaptionScale, {0, 0}, {1, 1});
    caption.SetBold(true);
    // Long words of some languages shrink to fit, clear of the rounded ends.
    caption.SetAutoSize(true);
    // Reads back the size AddLabel has just set, so it must come after it: a caption of 42 may
    // shrink to 21 but never grow.
    caption.SetFontSizeRange(caption.FontSize() / 2, caption.FontSize());
    // Takes one corner radius off each side of the caption; the height stays that of the face.
    engine::ui::RectTransform::Of(caption.Owner())->SetSizeDelta({-size.y * kButtonRoundness * 2, 0});
    return {object, button, caption};
}

ButtonParts AddButton(engine::SceneObject& parent, std::string name, engine::Vector2 size, float fromTop,
                      engine::Color color) {
    engine::SceneObject& object = parent.CreateChild(std::move(name));
    // The rect has to exist before MakeButton, which adds none and stretches the caption over it.
    Centred(object, size, fromTop);
    return MakeButton(object, size, color);
}

} // namespace app::ui_parts
