/*
 * Places a rect along a segment: (0, 0) to (30, 40) gives length 50, a turn of about 53.1 degrees
 * and centre (15, 20). Without a rect transform nothing happens.
 */
#include "engine/ui/UILine.hpp"

#include "engine/ui/RectTransform.hpp"

#include <cmath>

namespace engine::ui {

void UILine::SetPoints(Vector2 from, Vector2 to, float width) {
    RectTransform* rect = Rect();
    if (rect == nullptr) {
        return;
    }
    const Vector2 along = to - from;
    rect->SetAnchors(rect->AnchorMin(), rect->AnchorMin());
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({along.Magnitude(), width});
    rect->SetLocalEulerAngles({0, 0, std::atan2(along.y, along.x) * 180.0f / 3.14159265358979f});
    rect->SetLocalPosition(Vector2::Lerp(from, to, 0.5f));
}

} // namespace engine::ui
