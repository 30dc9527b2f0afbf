/*
 * Sets the height from the size saved in Awake, never from the current one, so repeated enables do
 * not add up.
 */
#include "shell/uitools/SafeAreaHandler_Expand.hpp"

#include "engine/ui/RectTransform.hpp"

void SafeAreaHandler_Expand::Awake() {
    if (const engine::ui::RectTransform* rect = OwnRect()) {
        _startSizeDelta = rect->SizeDelta();
    }
}

void SafeAreaHandler_Expand::OnEnable() {
    engine::ui::RectTransform* rect = OwnRect();
    const float height = ScreenHeight();
    if (rect == nullptr || height <= 0) {
        return;
    }
    if (!Portrait()) {
        rect->SetSizeDelta(_startSizeDelta);
        return;
    }
    // Its canvas covers the screen, so the canvas's pixels are the screen's.
    const engine::Rect area = SafeArea();
    // Strips of one pixel or less count as none; if neither test passes, the size stays as it is.
    if (area.y > 1.0f) {
        // A start height of 200, a strip of 60 and an offset of 10 give 270.
        rect->SetSizeDelta({_startSizeDelta.x, _startSizeDelta.y + area.y + _sizeOffset});
    } else if (height - area.height > 1.0f) {
        rect->SetSizeDelta({_startSizeDelta.x, _startSizeDelta.y + (height - area.height) + _sizeOffset});
    }
}
