#pragma once

#include "engine/Component.hpp"
#include "engine/tween/Tween.hpp"

namespace engine::ui {
class RectTransform;
}

// A horizontal bar: the fill slides in from the left, one bar width meaning empty.
// Sits on the bar's own rectangle.
class ProgressBar : public engine::Component {
public:
    static constexpr float kMoveDuration = 0.33f;

    explicit ProgressBar(engine::ui::RectTransform* fillBar) : _fillBar(fillBar) {}

    float FillAmount() const { return _fillAmount; }
    // Clamped to 0..1; the fill glides to the new amount.
    void SetFillAmount(float value);

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    engine::ui::RectTransform* _fillBar;
    float _fillAmount = 0.0f;
    engine::tween::Tween _moveTween;
};
