/*
 * Measures the strips above and below the safe area in pixels, then lets Grow add the chosen one
 * to the height in canvas units. None changes nothing.
 */
#include "shell/uitools/StretchToFillUnsafeArea.hpp"

#include "engine/ui/RectTransform.hpp"

void StretchToFillUnsafeArea::Start() {
    const engine::Rect area = SafeArea();
    _safeAreaBottom = area.y;
    _safeAreaTop = ScreenHeight() - area.height - area.y;
    // The pivot sits on the edge that must stay put: the bottom edge for growth upwards, the top
    // edge for growth downwards.
    if (screenPosition == ScreenPosition::Top) {
        Grow(_safeAreaTop, {0.5f, 0.0f});
    } else if (screenPosition == ScreenPosition::Bottom) {
        Grow(_safeAreaBottom, {0.5f, 1.0f});
    }
}

void StretchToFillUnsafeArea::Grow(float strip, engine::Vector2 pivot) {
    engine::ui::RectTransform* rect = OwnRect();
    const float canvasHeight = _parentCanvas.GetRect().height;
    if (rect == nullptr || strip < EPSILON || canvasHeight <= 0) {
        return;
    }
    // Screen pixels to canvas units.
    const float pixelsPerUnit = ScreenHeight() / canvasHeight;
    rect->SetPivot(pivot);
    // On a screen 2400 pixels high and a canvas of 1200 units, a 100 pixel strip adds 50 units.
    rect->SetSizeDelta({rect->SizeDelta().x, rect->SizeDelta().y + strip / pixelsPerUnit});
}
