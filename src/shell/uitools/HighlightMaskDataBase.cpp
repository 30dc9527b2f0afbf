/*
 * Turns a hole's canvas-space point and dimensions into the local position and size of its rect.
 * The shapes let the base place the rect, then set their own size.
 */
#include "shell/uitools/HighlightMaskDataBase.hpp"

#include "engine/ui/RectTransform.hpp"

void HighlightMaskDataBase::SetRectTransform(engine::ui::RectTransform& rect) const {
    const engine::ui::RectTransform* parent = rect.ParentRect();
    const engine::Vector2 local =
        parent != nullptr ? parent->InverseTransformPoint(position.XY()) : position.XY();
    rect.SetLocalPosition({local.x, local.y, 0.0f});
}

void HighlightMaskDataCircle::SetRectTransform(engine::ui::RectTransform& rect) const {
    HighlightMaskDataBase::SetRectTransform(rect);
    // The radius is doubled into a width and height: 50 gives 100 by 100.
    rect.SetSizeDelta({2.0f * radius, 2.0f * radius});
}

void HighlightMaskDataRect::SetRectTransform(engine::ui::RectTransform& rect) const {
    HighlightMaskDataBase::SetRectTransform(rect);
    rect.SetSizeDelta({width, height});
}
