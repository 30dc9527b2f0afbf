#pragma once

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/WeakRef.hpp"

namespace engine::ui {
class RectTransform;
}

namespace Kestrion::Tallyworks::UI {

// One stretch of the medal room's path, from a medal across and then up to the next. Its
// rect grows from its bottom-left corner and clips the path picture under it, so the
// growing rect shows the horizontal stretch first and then the vertical one.
class UI_MedalRoomProgressView : public engine::Component {
public:
    static constexpr engine::Vector2 kDefaultMinFillSize{100, 30};

    // `rectTransform` is the growing rect, laid out at its full size; its own when null.
    explicit UI_MedalRoomProgressView(engine::ui::RectTransform* rectTransform = nullptr,
                                      engine::Vector2 minFillSize = kDefaultMinFillSize);

    // 0 hides the stretch; otherwise the rect is the smallest fill plus the share of the
    // path's length, across first and then up.
    void SetFill(float completion);

protected:
    unsigned Updates() const override { return kNoUpdates; }
    void Awake() override;

private:
    engine::Vector2 _minFillSize;
    engine::WeakRef<engine::ui::RectTransform> _rectTransform;
    engine::Vector2 _fillSize;
};

} // namespace Kestrion::Tallyworks::UI
