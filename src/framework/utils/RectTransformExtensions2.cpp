/*
 * Reads an element's size from its computed rectangle and resizes it by moving its offsets.
 * SetSize shares the difference from the present size between the two corners according to the
 * pivot.
 */
#include "framework/utils/RectTransformExtensions2.hpp"

namespace RectTransformExtensions2 {

float GetWidth(const engine::ui::RectTransform& element) {
    return element.GetRect().width;
}

float GetHeight(const engine::ui::RectTransform& element) {
    return element.GetRect().height;
}

engine::Vector2 GetSize(const engine::ui::RectTransform& element) {
    const engine::Rect rect = element.GetRect();
    return {rect.width, rect.height};
}

void SetSize(engine::ui::RectTransform& element, engine::Vector2 size) {
    // Moving the edges, not the size delta, keeps stretched elements right too.
    const engine::Vector2 delta = size - GetSize(element);
    const engine::Vector2 pivot = element.Pivot();
    // With pivot x 0.25 and 40 more width, the left edge moves 10 left and the right edge 30
    // right.
    element.SetOffsetMin(element.OffsetMin() - engine::Vector2{delta.x * pivot.x, delta.y * pivot.y});
    element.SetOffsetMax(element.OffsetMax() +
                         engine::Vector2{delta.x * (1 - pivot.x), delta.y * (1 - pivot.y)});
}

} // namespace RectTransformExtensions2
