#pragma once

#include "engine/Math.hpp"

namespace engine::ui {
class RectTransform;
}

// Where a highlight cuts a hole in its fader: a shape about a point in canvas space.
class HighlightMaskDataBase {
public:
    explicit HighlightMaskDataBase(engine::Vector3 position_) : position(position_) {}
    virtual ~HighlightMaskDataBase() = default;

    // Places and sizes the hole's rect, which hangs from a single anchor point.
    virtual void SetRectTransform(engine::ui::RectTransform& rect) const;
    virtual bool IsCircle() const { return false; }

    engine::Vector3 position;
};

class HighlightMaskDataCircle : public HighlightMaskDataBase {
public:
    HighlightMaskDataCircle(engine::Vector3 position_, float radius_)
        : HighlightMaskDataBase(position_), radius(radius_) {}

    void SetRectTransform(engine::ui::RectTransform& rect) const override;
    bool IsCircle() const override { return true; }

    float radius = 0.0f;
};

class HighlightMaskDataRect : public HighlightMaskDataBase {
public:
    HighlightMaskDataRect(engine::Vector3 position_, float width_, float height_)
        : HighlightMaskDataBase(position_), width(width_), height(height_) {}

    void SetRectTransform(engine::ui::RectTransform& rect) const override;

    float width = 0.0f;
    float height = 0.0f;
};
