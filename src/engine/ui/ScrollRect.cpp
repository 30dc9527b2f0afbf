/*
 * Scrolls by changing the content's anchored y, with limits measured afresh in the viewport's
 * space each time. Drags, gliding and the scrollbar all end in Shift, which applies the limits,
 * updates the bar and tells listeners. LateUpdate estimates the speed while a drag lasts and
 * spends it as a glide after release.
 */
#include "engine/ui/ScrollRect.hpp"

#include "engine/Engine.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Scrollbar.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {

RectTransform* ScrollRect::Viewport() const {
    return _viewport != nullptr ? _viewport : Rect();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* scrollbar) {
    // The old bar is unbound first, so it can no longer move this view; null just detaches.
    if (_scrollbar != nullptr) {
        _scrollbar->OnValueChanged().Remove(Bind<&ScrollRect::OnScrollbar>(this));
    }
    _scrollbar = scrollbar;
    if (_scrollbar != nullptr) {
        _scrollbar->OnValueChanged().Add(Bind<&ScrollRect::OnScrollbar>(this));
        SyncScrollbar();
    }
}

ScrollRect::Extents ScrollRect::Measure() const {
    const RectTransform* view = Viewport();
    if (_content == nullptr || view == nullptr) {
        return {};
    }
    const auto corners = _content->GetWorldCorners();
    const engine::Rect viewRect = view->GetRect();
    return {view->InverseTransformPoint(corners[0]).y, view->InverseTransformPoint(corners[2]).y,
            viewRect.YMin(), viewRect.YMax()};
}

float ScrollRect::VerticalNormalizedPosition() const {
    const Extents e = Measure();
    const float range = (e.contentMax - e.contentMin) - (e.viewMax - e.viewMin);
    // With the view at -50 to 50 and content at -150 to 50, range is 100 and the result (-50 +
    // 150) / 100 = 1, the top. Content that fits counts as 1, which also avoids dividing by zero.
    return range <= 0 ? 1.0f : (e.viewMin - e.contentMin) / range;
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    const Extents e = Measure();
    const float range = (e.contentMax - e.contentMin) - (e.viewMax - e.viewMin);
    const float wanted = e.viewMin - range * std::clamp(position, 0.0f, 1.0f);
    Shift(range <= 0 ? e.viewMax - e.contentMax : wanted - e.contentMin);
}

bool ScrollRect::Shift(float dy) {
    if (_content == nullptr) {
        return false;
    }
    const Extents e = Measure();
    const float height = e.contentMax - e.contentMin;
    const float low = e.viewMax - e.contentMax; // top edge reaches the viewport's top
    // In that same position low is 0 and high 100, so the content can only go up. Content that
    // fits has both limits equal and is pinned to the top.
    const float high = height <= e.viewMax - e.viewMin ? low : e.viewMin - e.contentMin;
    const float moved =
        _movementType == MovementType::Unrestricted ? dy : std::clamp(dy, low, std::max(low, high));
    // False also tells LateUpdate that the glide has hit a limit.
    if (std::abs(moved) < 1e-4f) {
        return false;
    }
    _content->SetAnchoredPosition(_content->AnchoredPosition() + Vector2{0, moved});
    SyncScrollbar();
    _onValueChanged.Invoke({0.0f, VerticalNormalizedPosition()});
    return true;
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    const RectTransform* view = Viewport();
    if (_content == nullptr || view == nullptr) {
        return;
    }
    _dragging = true;
    _velocity = {};
    _dragStartLocal = view->ScreenPointToLocal(data.position);
    _contentStart = _content->AnchoredPosition();
    _lastDragY = _contentStart.y;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!_dragging) {
        return;
    }
    const Vector2 local = Viewport()->ScreenPointToLocal(data.position);
    // Measured from the start of the drag, not summed per event, so movement lost to the limits
    // does not leave the content out of step with the pointer.
    const float wanted = _contentStart.y + (local.y - _dragStartLocal.y);
    Shift(wanted - _content->AnchoredPosition().y);
}

void ScrollRect::OnEndDrag(PointerEventData& /*data*/) {
    // The velocity is kept, as it starts the glide.
    _dragging = false;
}

void ScrollRect::LateUpdate() {
    if (_content == nullptr) {
        return;
    }
    const float dt = static_cast<float>(GetEngine().UnscaledDeltaTime());
    if (dt <= 0) {
        return;
    }
    if (_dragging) {
        // Smoothed, so that the last uneven frame of a drag does not decide the glide.
        const float y = _content->AnchoredPosition().y;
        const float speed = (y - _lastDragY) / dt;
        // At 60 frames a second each frame closes about a sixth of the gap to the measured speed;
        // the cap at 1 prevents overshoot in frames longer than 0.1 s.
        _velocity.y += (speed - _velocity.y) * std::min(dt * 10.0f, 1.0f);
        _lastDragY = y;
    } else if (_inertia && std::abs(_velocity.y) > 1.0f) {
        // The power of dt makes the slowdown independent of frame rate: at 0.135, speed 1000 falls
        // to 135 after one second.
        _velocity.y *= std::pow(_decelerationRate, dt);
        if (!Shift(_velocity.y * dt)) {
            _velocity = {};
        }
    } else {
        _velocity = {};
    }
    // Content may have been resized without a Shift, so the bar is refreshed here too.
    SyncScrollbar();
}

void ScrollRect::OnDestroy() {
    // Unbinds from the bar, which may outlive this view.
    SetVerticalScrollbar(nullptr);
    UIBehaviour::OnDestroy();
}

void ScrollRect::OnScrollbar(float value) {
    SetVerticalNormalizedPosition(value);
}

void ScrollRect::SyncScrollbar() {
    if (_scrollbar == nullptr) {
        return;
    }
    const Extents e = Measure();
    const float height = e.contentMax - e.contentMin;
    _scrollbar->SetSize(height > 0 ? std::min(1.0f, (e.viewMax - e.viewMin) / height) : 1.0f);
    // Without notifying, since OnScrollbar would otherwise scroll the view again.
    _scrollbar->SetValueWithoutNotify(VerticalNormalizedPosition());
}

} // namespace engine::ui
