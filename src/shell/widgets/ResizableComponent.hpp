#pragma once

#include "engine/Component.hpp"
#include "engine/Math.hpp"

#include <optional>

namespace engine::ui {
class RectTransform;
}

// Per-screen-shape overrides of a panel's height, scale and position: tablets and tall
// phones get their own, applied once when the panel wakes.
class ResizableComponent : public engine::Component {
public:
    enum class AspectRatio {
        None = 0,
        Tablet_4_by_3 = 1,
        Tablet_16_by_10 = 2,
        Phone_16_by_9 = 3,
        Phone_2_by_1 = 4
    };

    struct AspectRatioData {
        bool _overrideHeight = false;
        float _height = 0;
        bool _overrideScale = false;
        engine::Vector3 _scale{1, 1, 1};
        bool _overrideAnchoredPosition = false;
        engine::Vector2 _anchoredPosition;
    };

    struct Overrides {
        std::optional<AspectRatioData> Tablet_4_by_3_Data;
        std::optional<AspectRatioData> Tablet_16_by_10_Data;
        std::optional<AspectRatioData> Phone_16_by_9_Data;
        std::optional<AspectRatioData> Phone_2_by_1_Data;
    };

    static constexpr float Epsilon = 0.01f;

    ResizableComponent(engine::ui::RectTransform& rectTransform, Overrides overrides);

    // The screen's shape class, worked out once per run from the screen's height over its
    // width: a later change of the screen keeps it.
    static AspectRatio CalculatedAspectRatio();

    engine::ui::RectTransform& Rect() const { return _rectTransform; }
    // The height as laid out, overrides and scale included.
    float GetHeight() const;
    // The overriding scale's y for this screen's class, else 1.
    float GetScale() const;

protected:
    void Awake() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    const std::optional<AspectRatioData>& CurrentData() const;

    engine::ui::RectTransform& _rectTransform;
    Overrides _overrides;
};
