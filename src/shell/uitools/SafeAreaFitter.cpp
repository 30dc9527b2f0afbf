/*
 * Supplies the derived fitters with their measurements and turns the safe area from pixels into
 * anchors, which are fractions of the parent. This matches the screen only where the parent covers
 * it.
 */
#include "shell/uitools/SafeAreaFitter.hpp"

#include "engine/SceneObject.hpp"
#include "engine/Screen.hpp"
#include "engine/ui/RectTransform.hpp"
#include "shell/SafeAreaSystem.hpp"

engine::Rect SafeAreaFitter::SafeArea() const {
    return _safeAreaSystem.GetSafeArea();
}

float SafeAreaFitter::ScreenWidth() {
    return static_cast<float>(engine::Screen::Width());
}

float SafeAreaFitter::ScreenHeight() {
    return static_cast<float>(engine::Screen::Height());
}

engine::ui::RectTransform* SafeAreaFitter::OwnRect() const {
    return Owner().GetComponent<engine::ui::RectTransform>();
}

void SafeAreaFitter::FitAnchorsToSafeArea() const {
    engine::ui::RectTransform* rect = OwnRect();
    const float width = ScreenWidth();
    const float height = ScreenHeight();
    // The sizes are divisors below, so a screen without width or height leaves the anchors alone.
    if (rect == nullptr || width <= 0 || height <= 0) {
        return;
    }
    const engine::Rect area = SafeArea();
    // On a screen 2000 high, an area from y 100 with height 1800 gives vertical anchors 0.05 and
    // 0.95.
    rect->SetAnchorMin({area.x / width, area.y / height});
    rect->SetAnchorMax({(area.x + area.width) / width, (area.y + area.height) / height});
}
