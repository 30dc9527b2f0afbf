/*
 * Turns the strips outside the safe area into edge offsets. On a screen 2000 high with a safe area
 * from 100 to 1900, the top offset is -100 and the bottom 100; reversed swaps the signs.
 */
#include "shell/uitools/SimpleSafeArea.hpp"

#include "engine/ui/RectTransform.hpp"

void SimpleSafeArea::Start() {
    engine::ui::RectTransform* rect = OwnRect();
    if (rect == nullptr) {
        return;
    }
    const float sign = reversed ? -1.0f : 1.0f;
    const engine::Rect area = SafeArea();
    if (_setTop) {
        rect->SetOffsetMax({0.0f, -(ScreenHeight() - (area.y + area.height)) * sign});
    }
    if (_setBottom) {
        rect->SetOffsetMin({0.0f, area.y * sign});
    }
}
