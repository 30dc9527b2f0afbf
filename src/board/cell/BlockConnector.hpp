#pragma once

#include "engine/Component.hpp"
#include "engine/Math.hpp"

namespace engine::ui {
class Image;
class RectTransform;
} // namespace engine::ui

namespace Kestrion::Tallyworks::Board::Connector {

// The line from a chained block towards the next block or the finger. Its rect grows
// along its local up axis from the pivot, so the pooled view's pivot sits at the bottom
// centre: the line then starts at its origin.
class BlockConnector : public engine::Component {
public:
    static constexpr float kDefaultWidth = 10.0f;

    BlockConnector(engine::ui::Image* image, engine::ui::RectTransform* rectTransform,
                   float width = kDefaultWidth, float heightOffset = 0.0f)
        : _image(image), _rectTransform(rectTransform), _width(width), _heightOffset(heightOffset) {}

    // Starts a collapsed line at `origin`, local to `parent`.
    void Init(engine::Vector2 origin, engine::Color color, engine::ui::RectTransform* parent);
    void UpdateColor(engine::Color color);
    void UpdateOrigin(engine::Vector2 origin);
    // Points the line at `localPosition` (in the parent's space) and stretches it there.
    void UpdateWithLocalPosition(engine::Vector2 localPosition);
    // The same for a point in canvas space.
    void UpdateWithGlobalPosition(engine::Vector3 targetPosition);
    // The same for a screen pixel (y down), as the pointer reports it.
    void UpdateWithScreenPosition(engine::Vector2 position);
    // Collapses the line; it stays handed out.
    void Disable();

    engine::Vector2 Origin() const { return _origin; }

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    engine::ui::Image* _image = nullptr;
    engine::ui::RectTransform* _rectTransform = nullptr;
    float _width = kDefaultWidth;
    float _heightOffset = 0.0f;
    engine::ui::RectTransform* _parent = nullptr;
    engine::Vector2 _origin;
};

} // namespace Kestrion::Tallyworks::Board::Connector
