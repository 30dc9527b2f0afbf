#pragma once

#include "engine/Math.hpp"
#include "engine/render/DrawList.hpp"

#include <string>

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Label;
class RectTransform;
} // namespace engine::ui

// The few shapes every scene of the game is built from.
namespace app::ui_parts {

// A rect hung from the top edge of its parent: the layout places these by counting down
// from the top.
engine::ui::RectTransform& TopAnchored(engine::SceneObject& object);
// A rect that fills its parent.
engine::ui::RectTransform& Stretched(engine::SceneObject& object);
engine::render::SpritePtr RoundedRect(float radius);
// A centred label filling the given anchors of its parent; it never takes the pointer.
engine::ui::Label& AddLabel(engine::SceneObject& parent, std::string name, float size,
                            engine::Vector2 anchorMin, engine::Vector2 anchorMax);

} // namespace app::ui_parts
