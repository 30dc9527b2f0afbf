/*
 * Works out where a UI rect lies by walking up its parents to the root and composing one map per
 * level on the way back down. Placement is the centre of this: corners, positions and point
 * conversions all go through it, and it is computed afresh on each call, so a changed anchor or
 * parent shows at once but deep trees cost more. Only the list of UI parts on the object is
 * cached, until MarkPartsChanged asks for a rebuild.
 */
#include "engine/ui/RectTransform.hpp"

#include "engine/SceneObject.hpp"
#include "engine/Screen.hpp"
#include "engine/fx/ParticleEmitter.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/GraphicEffect.hpp"
#include "engine/ui/Mask.hpp"

namespace engine::ui {

namespace {

Vector2 Mul(Vector2 p, Vector2 q) {
    return {p.x * q.x, p.y * q.y};
}

// The pivot of `rect` in its parent's local space, from the anchors.
Vector2 AnchorReference(const RectTransform& rect, const engine::Rect& parentRect) {
    const Vector2 size{parentRect.width, parentRect.height};
    // With split anchors the pivot picks the point between them: anchors 0 and 1 with pivot 0.5
    // give 0.5, the middle of the parent.
    const Vector2 anchor = rect.AnchorMin() + Mul(rect.AnchorMax() - rect.AnchorMin(), rect.Pivot());
    return Vector2{parentRect.x, parentRect.y} + Mul(size, anchor);
}

} // namespace

Vector2 RectTransform::OffsetMin() const {
    return _anchoredPosition - Mul(_sizeDelta, _pivot);
}

Vector2 RectTransform::OffsetMax() const {
    return _anchoredPosition + Mul(_sizeDelta, Vector2{1, 1} - _pivot);
}

// Moves the lower-left edge while the upper-right one stays. With size 100, pivot 0.5 and position
// 0 the offsets are -50 and 50; setting the minimum to -30 gives shift 20, size 80 and position
// 10, so the maximum is still 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 shift = v - OffsetMin();
    _sizeDelta -= shift;
    _anchoredPosition += Mul(shift, Vector2{1, 1} - _pivot);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 shift = v - OffsetMax();
    _sizeDelta += shift;
    _anchoredPosition += Mul(shift, _pivot);
}

Vector3 RectTransform::LocalPosition() const {
    const RectTransform* parent = ParentRect();
    const RectPlacement space = parent != nullptr ? parent->Placement() : RootPlacement(ScaleFactor());
    const Vector2 p = AnchorReference(*this, space.rect) + _anchoredPosition;
    return {p.x, p.y, _localZ};
}

// Inverse of LocalPosition. It solves for the anchored position under the present anchors, pivot
// and parent rect, so changing those afterwards moves the object again.
void RectTransform::SetLocalPosition(Vector3 v) {
    const RectTransform* parent = ParentRect();
    const RectPlacement space = parent != nullptr ? parent->Placement() : RootPlacement(ScaleFactor());
    _anchoredPosition = v.XY() - AnchorReference(*this, space.rect);
    _localZ = v.z;
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    const RectPlacement p = Placement();
    const engine::Rect& r = p.rect;
    return {p.world.Apply({r.XMin(), r.YMin()}), p.world.Apply({r.XMin(), r.YMax()}),
            p.world.Apply({r.XMax(), r.YMax()}), p.world.Apply({r.XMax(), r.YMin()})};
}

Vector2 RectTransform::Position() const {
    return Placement().world.Apply({0, 0});
}

Vector2 RectTransform::InverseTransformPoint(Vector2 canvasPoint) const {
    return Placement().world.Inverse().Apply(canvasPoint);
}

Vector2 RectTransform::ScreenPointToLocal(Vector2 screenPoint) const {
    const float scale = ScaleFactor();
    // Pixels count down from the top and canvas units up from the bottom, hence the flip before
    // scaling: pixel y 80 on a 1080 high screen at scale 2 becomes 500.
    const Vector2 canvasPoint{screenPoint.x / scale,
                              (static_cast<float>(Screen::Height()) - screenPoint.y) / scale};
    return InverseTransformPoint(canvasPoint);
}

RectPlacement RectTransform::Placement() const {
    if (const RectTransform* parent = ParentRect()) {
        return PlaceIn(parent->Placement());
    }
    const RectPlacement root = RootPlacement(ScaleFactor());
    // A parentless rect with a canvas is the screen itself, so its own anchors, size and scale are
    // ignored; without a canvas it is laid out inside a screen-sized parent.
    return GetParts().canvas != nullptr ? root : PlaceIn(root);
}

RectPlacement RectTransform::PlaceIn(const RectPlacement& parent) const {
    const Vector2 parentSize{parent.rect.width, parent.rect.height};
    const Vector2 size = Mul(parentSize, _anchorMax - _anchorMin) + _sizeDelta;
    const Vector2 local = AnchorReference(*this, parent.rect) + _anchoredPosition;
    RectPlacement placed;
    // The order matters: a local point is scaled, rotated and moved into the parent's space first,
    // and the parent's map then takes it to canvas space.
    placed.world = parent.world *
                   Affine2::TranslateRotateScale(local, _localEulerAngles.z, {_localScale.x, _localScale.y});
    // The local origin is the pivot, so the rect starts at minus pivot times size: 100 by 40 with
    // pivot (0.5, 0) gives x -50, y 0.
    placed.rect = {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    return placed;
}

RectTransform* RectTransform::ParentRect() const {
    // Ancestors without a rect transform are skipped, so they add nothing to the placement.
    for (SceneObject* o = Owner().Parent(); o != nullptr; o = o->Parent()) {
        if (RectTransform* rect = Of(*o)) {
            return rect;
        }
    }
    return nullptr;
}

RectPlacement RectTransform::RootPlacement(float scaleFactor) {
    const float width = static_cast<float>(Screen::Width()) / scaleFactor;
    const float height = static_cast<float>(Screen::Height()) / scaleFactor;
    return {Affine2::TranslateRotateScale({width / 2, height / 2}, 0, {1, 1}),
            {-width / 2, -height / 2, width, height}};
}

// Only the topmost rect's canvas counts; a canvas nested lower down does not change the scale.
float RectTransform::ScaleFactor() const {
    const RectTransform* root = this;
    for (const RectTransform* up = ParentRect(); up != nullptr; up = up->ParentRect()) {
        root = up;
    }
    const Canvas* canvas = root->GetParts().canvas;
    return canvas != nullptr ? canvas->ScaleFactor() : Canvas::DefaultScaleFactor();
}

// The returned reference is to the cache itself, so a later rebuild replaces the contents and may
// invalidate iterators a caller still holds into its lists.
const RectTransform::Parts& RectTransform::GetParts() const {
    if (!_partsChanged) {
        return _parts;
    }
    _partsChanged = false;
    _parts = {};
    for (const fx::ParticleEmitter* emitter : Owner().GetComponents<fx::ParticleEmitter>()) {
        _parts.emitters.push_back(emitter);
    }
    for (UIBehaviour* part : Owner().GetComponents<UIBehaviour>()) {
        // Unregistered parts are left out, so a change in registration shows here only after the
        // parts are marked changed.
        if (!part->Registered()) {
            continue;
        }
        // The first canvas, group and mask win; a further one fails its null test and falls
        // through to the remaining branches.
        if (auto* canvas = dynamic_cast<Canvas*>(part); canvas != nullptr && _parts.canvas == nullptr) {
            _parts.canvas = canvas;
        } else if (auto* group = dynamic_cast<CanvasGroup*>(part);
                   group != nullptr && _parts.group == nullptr) {
            _parts.group = group;
        } else if (auto* mask = dynamic_cast<Mask*>(part); mask != nullptr && _parts.mask == nullptr) {
            _parts.mask = mask;
        } else if (auto* graphic = dynamic_cast<Graphic*>(part)) {
            _parts.graphics.push_back(graphic);
        } else if (auto* effect = dynamic_cast<GraphicEffect*>(part)) {
            _parts.effects.push_back(effect);
        }
    }
    return _parts;
}

RectTransform* RectTransform::Of(const SceneObject& object) {
    return object.GetComponent<RectTransform>();
}

} // namespace engine::ui
