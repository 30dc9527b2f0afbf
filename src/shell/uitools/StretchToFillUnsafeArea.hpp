#pragma once

#include "shell/uitools/SafeAreaFitter.hpp"

// Grows its rect out over the unsafe strip at the top or the bottom of the screen (a
// header's colour reaching up behind a notch), once, when it starts; a strip thinner than
// EPSILON pixels changes nothing.
class StretchToFillUnsafeArea : public SafeAreaFitter {
public:
    enum class ScreenPosition { None = 0, Top = 1, Bottom = 2 };
    static constexpr float EPSILON = 0.01f;

    StretchToFillUnsafeArea(const SafeAreaSystem& safeAreaSystem, ScreenPosition position,
                            engine::ui::RectTransform& parentCanvas)
        : SafeAreaFitter(safeAreaSystem), screenPosition(position), _parentCanvas(parentCanvas) {}

    ScreenPosition screenPosition;

protected:
    void Start() override;

private:
    void Grow(float strip, engine::Vector2 pivot);

    engine::ui::RectTransform& _parentCanvas;
    float _safeAreaTop = 0.0f;
    float _safeAreaBottom = 0.0f;
};
