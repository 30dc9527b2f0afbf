#pragma once

#include "engine/Callback.hpp"
#include "engine/Math.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "engine/ui/UIBehaviour.hpp"

namespace engine::ui {

class RectTransform;
class Scrollbar;

// A vertical scroll view: dragging moves the content (a child of the viewport) up and
// down, kept inside the viewport, and a released drag glides on and slows down.
// verticalNormalizedPosition is 1 with the content's top at the viewport's top and 0
// with its bottom at the viewport's bottom; content shorter than the viewport sits at
// the top. An unrestricted view does not keep the content inside: its owner sets its
// own limits.
class ScrollRect : public UIBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    RectTransform* Content() const { return _content; }
    void SetContent(RectTransform* content) { _content = content; }
    // The visible area; the scroll view's own rect when not set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    Scrollbar* VerticalScrollbar() const { return _scrollbar; }
    void SetVerticalScrollbar(Scrollbar* scrollbar);
    enum class MovementType { Clamped, Unrestricted };
    MovementType GetMovementType() const { return _movementType; }
    void SetMovementType(MovementType type) { _movementType = type; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool on) { _inertia = on; }
    // Fraction of the speed left after one second of gliding.
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }
    Vector2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }

    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    Event<Vector2>& OnValueChanged() { return _onValueChanged; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void LateUpdate() override;
    void OnDestroy() override;
    unsigned Updates() const override { return kLateUpdate; }

private:
    // Content bottom and top, and viewport bottom and top, in the viewport's space.
    struct Extents {
        float contentMin = 0, contentMax = 0, viewMin = 0, viewMax = 0;
    };
    Extents Measure() const;
    // Moves the content by `dy` in viewport units, kept in range; true when it moved.
    bool Shift(float dy);
    void OnScrollbar(float value);
    void SyncScrollbar();

    RectTransform* _content = nullptr;
    RectTransform* _viewport = nullptr;
    Scrollbar* _scrollbar = nullptr;
    MovementType _movementType = MovementType::Clamped;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    bool _dragging = false;
    Vector2 _dragStartLocal;
    Vector2 _contentStart;
    Vector2 _velocity;
    float _lastDragY = 0.0f;
    double _lastDragTime = 0.0;
    Event<Vector2> _onValueChanged;
};

} // namespace engine::ui
