#pragma once

#include "engine/Callback.hpp"
#include "engine/ui/UIBehaviour.hpp"

namespace engine::ui {

class RectTransform;

// A vertical bar whose handle shows which part of a scroll view is in sight: value 1
// is the top, 0 the bottom, and size is the fraction in sight.
class Scrollbar : public UIBehaviour {
public:
    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float Size() const { return _size; }
    void SetSize(float size);
    Event<float>& OnValueChanged() { return _onValueChanged; }
    RectTransform* HandleRect() const { return _handle; }
    void SetHandleRect(RectTransform* handle);

private:
    void PlaceHandle();

    float _value = 1.0f;
    float _size = 1.0f;
    RectTransform* _handle = nullptr;
    Event<float> _onValueChanged;
};

} // namespace engine::ui
