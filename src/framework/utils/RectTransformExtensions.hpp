#pragma once

#include "engine/ui/RectTransform.hpp"

namespace RectTransformExtensions {

// Places `element` where `other` is: same anchors, pivot and anchored position.
inline void SetPosition(engine::ui::RectTransform& element, const engine::ui::RectTransform& other) {
    element.SetAnchorMin(other.anchorMin());
    element.SetAnchorMax(other.anchorMax());
    element.SetPivot(other.pivot());
    element.SetAnchoredPosition(other.anchoredPosition());
}

} // namespace RectTransformExtensions
