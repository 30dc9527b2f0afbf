/*
 * Fills a path segment by resizing its rect: Awake measures how far the rect extends beyond the
 * minimum size, and SetFill spends the completed share of that on the width first, then on the
 * height. Awake has to measure before SetFill resizes, because it takes the rect's size at that
 * moment as the full one.
 */
#include "progression/UI_MedalRoomProgressView.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>

namespace Kestrion::Tallyworks::UI {

UI_MedalRoomProgressView::UI_MedalRoomProgressView(engine::ui::RectTransform* rectTransform,
                                                   engine::Vector2 minFillSize)
    : _minFillSize(minFillSize), _rectTransform(rectTransform) {}

void UI_MedalRoomProgressView::Awake() {
    if (_rectTransform.Get() == nullptr) {
        _rectTransform = engine::WeakRef<engine::ui::RectTransform>(engine::ui::RectTransform::Of(Owner()));
    }
    if (const engine::ui::RectTransform* rect = _rectTransform.Get()) {
        const engine::Rect full = rect->GetRect();
        _fillSize = {full.width - _minFillSize.x, full.height - _minFillSize.y};
    }
}

void UI_MedalRoomProgressView::SetFill(float completion) {
    engine::ui::RectTransform* rect = _rectTransform.Get();
    if (rect == nullptr) {
        return;
    }
    // The progress is read back from the preference store: out of range it is clamped,
    // and NaN counts as none.
    completion = completion > 0.0f ? std::min(completion, 1.0f) : 0.0f;
    // No progress drops the minimum size as well; anything above 0 starts from it.
    if (completion == 0.0f) {
        rect->SetSizeDelta({0, 0});
        return;
    }
    // With a fill size of 30 by 70 and a completion of 0.5 the length is 50: 30 go across and the
    // remaining 20 up.
    const float length = (_fillSize.x + _fillSize.y) * completion;
    const float across = std::min(_fillSize.x, length);
    const float up = std::clamp(length - across, 0.0f, std::max(_fillSize.y, 0.0f));
    rect->SetSizeDelta({_minFillSize.x + across, _minFillSize.y + up});
}

} // namespace Kestrion::Tallyworks::UI
