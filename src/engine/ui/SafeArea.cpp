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
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    if (rect == nullptr || width <= 0 || height <= 0) {
        return;
    }
    const engine::Rect safe = Screen::safeArea();
    rect->SetAnchors({safe.xMin() / width, safe.yMin() / height},
                     {safe.xMax() / width, safe.yMax() / height});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
}

} // namespace engine::ui
