#pragma once

#include "engine/Math.hpp"
#include "engine/ui/RectTransform.hpp"

namespace RectTransformExtensions2 {

float GetWidth(const engine::ui::RectTransform& element);
float GetHeight(const engine::ui::RectTransform& element);
engine::Vector2 GetSize(const engine::ui::RectTransform& element);

// Resizes the element's rectangle around its pivot, whatever its anchors.
void SetSize(engine::ui::RectTransform& element, engine::Vector2 size);

} // namespace RectTransformExtensions2
