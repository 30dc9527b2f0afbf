#pragma once

#include "engine/ui/RectTransform.hpp"

namespace RectTransformExtensions {

// Places `element` where `other` is: same anchors, pivot and anchored position.
inline void SetPosition(engine::ui::RectTransform& element, const engine::ui::RectTransform& other) {
    element.SetAnchorMin(other.AnchorMin());
    element.SetAnchorMax(other.AnchorMax());
    element.SetPivot(other.Pivot());
    element.SetAnchoredPosition(other.AnchoredPosition());
}

} // namespace RectTransformExtensions
