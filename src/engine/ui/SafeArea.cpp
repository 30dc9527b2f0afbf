/*
 * Expresses the screen's safe area as anchor fractions and zeroes size and position, so the rect
 * spans exactly those anchors, at start-up and again in every late update.
 */
#include "engine/ui/SafeArea.hpp"

#include "engine/Screen.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

void SafeArea::Awake() {
    UIBehaviour::Awake();
    Apply();
}

void SafeArea::Apply() {
    RectTransform* rect = Rect();
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    // Avoids dividing by zero; the old anchors stay.
    if (rect == nullptr || width <= 0 || height <= 0) {
        return;
    }
    const engine::Rect safe = Screen::GetSafeArea();
    rect->SetAnchors({safe.XMin() / width, safe.YMin() / height},
                     {safe.XMax() / width, safe.YMax() / height});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
}

} // namespace engine::ui
