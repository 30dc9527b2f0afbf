/*
 * Sorts the screen into one of four classes by its height divided by its width, and applies the
 * overrides for that class to a rect transform. The class is worked out on the first request and
 * kept in a context slot, which the components of one context share. Awake writes the overrides to
 * the rect once; the getters can be asked at other times.
 */
#include "shell/widgets/ResizableComponent.hpp"

#include "engine/Context.hpp"
#include "engine/Screen.hpp"
#include "engine/ui/RectTransform.hpp"

namespace {

// The class of the run's screen; a run is a root's context, so the next root measures
// again.
struct AspectRatioCache {
    // Only whether this holds a value matters: it marks that the screen has been measured.
    std::optional<bool> _calculatedAspectRatio;
    ResizableComponent::AspectRatio _calculatedScreenRatio = ResizableComponent::AspectRatio::None;
};

// CurrentData returns a reference, so its empty answer needs an object that outlives the call.
const std::optional<ResizableComponent::AspectRatioData> kNoData;

} // namespace

ResizableComponent::ResizableComponent(engine::ui::RectTransform& rectTransform, Overrides overrides)
    : _rectTransform(rectTransform), _overrides(std::move(overrides)) {}

ResizableComponent::AspectRatio ResizableComponent::CalculatedAspectRatio() {
    AspectRatioCache& cache = engine::ContextSlot<AspectRatioCache>();
    if (cache._calculatedAspectRatio.has_value()) {
        return cache._calculatedScreenRatio;
    }
    cache._calculatedAspectRatio = true;
    const float width = static_cast<float>(engine::Screen::Width());
    // A width of 0 gives ratio 0 instead of a division by zero, and so ends in the first class
    // below.
    const float ratio = width > 0 ? static_cast<float>(engine::Screen::Height()) / width : 0.0f;
    // The limits rise, so the first match is the narrowest class that fits. A screen 1920 high and
    // 1080 wide has ratio 1.78, passes the first two limits and stops at 16 by 9; 2400 by 1080
    // gives 2.22 and falls through to the last class. A screen wider than it is high is below 1
    // and lands in the first.
    if (ratio < 4.0f / 3.0f + Epsilon) {
        cache._calculatedScreenRatio = AspectRatio::Tablet_4_by_3;
    } else if (ratio < 1.6f + Epsilon) {
        cache._calculatedScreenRatio = AspectRatio::Tablet_16_by_10;
    } else if (ratio < 16.0f / 9.0f + Epsilon) {
        cache._calculatedScreenRatio = AspectRatio::Phone_16_by_9;
    } else {
        cache._calculatedScreenRatio = AspectRatio::Phone_2_by_1;
    }
    return cache._calculatedScreenRatio;
}

const std::optional<ResizableComponent::AspectRatioData>& ResizableComponent::CurrentData() const {
    switch (CalculatedAspectRatio()) {
    case AspectRatio::Tablet_4_by_3:
        return _overrides.Tablet_4_by_3_Data;
    case AspectRatio::Tablet_16_by_10:
        return _overrides.Tablet_16_by_10_Data;
    case AspectRatio::Phone_16_by_9:
        return _overrides.Phone_16_by_9_Data;
    case AspectRatio::Phone_2_by_1:
        return _overrides.Phone_2_by_1_Data;
    case AspectRatio::None:
        break;
    }
    return kNoData;
}

void ResizableComponent::Awake() {
    // A class without data leaves the rect as it was laid out; with data, each property still has
    // its own switch.
    const std::optional<AspectRatioData>& data = CurrentData();
    if (!data) {
        return;
    }
    if (data->_overrideHeight) {
        // Only the height is replaced; the x of the size delta is read back and kept.
        _rectTransform.SetSizeDelta({_rectTransform.SizeDelta().x, data->_height});
    }
    if (data->_overrideScale) {
        _rectTransform.SetLocalScale(data->_scale);
    }
    if (data->_overrideAnchoredPosition) {
        _rectTransform.SetAnchoredPosition(data->_anchoredPosition);
    }
}

float ResizableComponent::GetHeight() const {
    // The rect's own height does not include its local scale, so a height of 100 at scale 1.5 is
    // reported as 150.
    return _rectTransform.LocalScale().y * _rectTransform.GetRect().height;
}

float ResizableComponent::GetScale() const {
    const std::optional<AspectRatioData>& data = CurrentData();
    // Answers from the override data and not from the rect: without a scale override the result is
    // 1, whatever local scale the rect has. Only y is reported, even if the override's axes
    // differ.
    return data && data->_overrideScale ? data->_scale.y : 1.0f;
}
