/*
 * Awake saves the layout that OnEnable restores on a landscape screen. In portrait only the
 * vertical anchors are replaced, and the size delta stays. The screen's shape is read at each
 * enable, not in between.
 */
#include "shell/uitools/SafeAreaHandler.hpp"

#include "engine/ui/RectTransform.hpp"

void SafeAreaHandler::Awake() {
    if (const engine::ui::RectTransform* rect = OwnRect()) {
        _startAnchorMin = rect->AnchorMin();
        _startAnchorMax = rect->AnchorMax();
        _startSizeDelta = rect->SizeDelta();
    }
}

void SafeAreaHandler::OnEnable() {
    engine::ui::RectTransform* rect = OwnRect();
    const float height = ScreenHeight();
    if (rect == nullptr || height <= 0) {
        return;
    }
    if (!Portrait()) {
        rect->SetAnchors(_startAnchorMin, _startAnchorMax);
        rect->SetSizeDelta(_startSizeDelta);
        return;
    }
    const engine::Rect area = SafeArea();
    // Each call keeps the anchor's current x and replaces only y.
    rect->SetAnchorMin({rect->AnchorMin().x, area.y / height});
    rect->SetAnchorMax({rect->AnchorMax().x, (area.y + area.height) / height});
}
