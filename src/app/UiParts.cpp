#include "app/UiParts.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

#include <memory>
#include <utility>

namespace app::ui_parts {

engine::ui::RectTransform& TopAnchored(engine::SceneObject& object) {
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.SetPivot({0.5f, 1});
    return rect;
}

engine::ui::RectTransform& Stretched(engine::SceneObject& object) {
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    return rect;
}

engine::render::SpritePtr RoundedRect(float radius) {
    auto sprite = std::make_shared<engine::render::Sprite>();
    sprite->kind = engine::render::Sprite::Kind::RoundedRect;
    sprite->cornerRadius = radius;
    return sprite;
}

engine::ui::Label& AddLabel(engine::SceneObject& parent, std::string name, float size,
                            engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
    engine::SceneObject& object = parent.CreateChild(std::move(name));
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta({0, 0});
    auto& label = object.AddComponent<engine::ui::Label>();
    label.SetFontSize(size);
    label.SetAlignment(engine::render::TextAlign::Center);
    label.SetRaycastTarget(false);
    return label;
}

} // namespace app::ui_parts
