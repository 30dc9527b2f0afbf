/*
 * Keeps value and size within 0 to 1 and shows both through the handle's anchors, which are set
 * again after each change.
 */
#include "engine/ui/Scrollbar.hpp"

#include "engine/ui/RectTransform.hpp"

#include <algorithm>

namespace engine::ui {

void Scrollbar::SetValue(float value) {
    const float before = _value;
    SetValueWithoutNotify(value);
    // Compared after clamping, so setting 1.5 on a bar already at 1 raises no event.
    if (_value != before) {
        _onValueChanged.Invoke(_value);
    }
}

void Scrollbar::SetValueWithoutNotify(float value) {
    _value = std::clamp(value, 0.0f, 1.0f);
    PlaceHandle();
}

void Scrollbar::SetSize(float size) {
    _size = std::clamp(size, 0.0f, 1.0f);
    PlaceHandle();
}

void Scrollbar::SetHandleRect(RectTransform* handle) {
    _handle = handle;
    PlaceHandle();
}

void Scrollbar::PlaceHandle() {
    if (_handle == nullptr) {
        return;
    }
    // The handle travels only the part it does not fill: value 1 and size 0.25 give anchors 0.75
    // to 1.
    const float bottom = _value * (1.0f - _size);
    _handle->SetAnchors({0, bottom}, {1, bottom + _size});
    _handle->SetSizeDelta({0, 0});
    _handle->SetAnchoredPosition({0, 0});
}

} // namespace engine::ui
