#pragma once

#include "engine/Math.hpp"
#include "engine/ui/Affine2.hpp"
#include "engine/ui/UIBehaviour.hpp"

#include <array>
#include <vector>

namespace engine {
class SceneObject;
}
namespace engine::fx {
class ParticleEmitter;
}

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class GraphicEffect;
class Mask;
class UIBehaviour;

// Where a rect sits: the map from its local space (origin at its pivot) to canvas
// space, and its local rect.
struct RectPlacement {
    Affine2 world;
    engine::Rect rect;
};

// The rectangle of a UI object inside its parent's rectangle. The anchors are
// fractions of the parent rect; with both anchors equal the object has the fixed size
// `sizeDelta`, otherwise it stretches and `sizeDelta` is added to the stretched span.
// `anchoredPosition` places the pivot relative to the anchor point. Canvas space is in
// reference units, origin at the bottom-left of the screen, y up; a root canvas always
// covers the whole screen.
class RectTransform : public UIBehaviour {
public:
    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    Vector3 LocalScale() const { return _localScale; }
    Vector3 LocalEulerAngles() const { return _localEulerAngles; }
    void SetAnchorMin(Vector2 v) { _anchorMin = v; }
    void SetAnchorMax(Vector2 v) { _anchorMax = v; }
    void SetAnchors(Vector2 min, Vector2 max) { _anchorMin = min, _anchorMax = max; }
    void SetPivot(Vector2 v) { _pivot = v; }
    void SetAnchoredPosition(Vector2 v) { _anchoredPosition = v; }
    void SetSizeDelta(Vector2 v) { _sizeDelta = v; }
    void SetLocalScale(Vector3 v) { _localScale = v; }
    void SetLocalEulerAngles(Vector3 v) { _localEulerAngles = v; }

    // Edges relative to the anchors: lower-left and upper-right corner offsets.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // The pivot's position in the parent's local space (relative to the parent pivot).
    Vector3 LocalPosition() const;
    void SetLocalPosition(Vector3 v);

    // The local rect, relative to the pivot.
    engine::Rect GetRect() const { return Placement().rect; }
    // Corners in canvas space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> GetWorldCorners() const;
    // The pivot in canvas space.
    Vector2 Position() const;
    Vector2 TransformPoint(Vector2 local) const { return Placement().world.Apply(local); }
    Vector2 InverseTransformPoint(Vector2 canvasPoint) const;
    // A screen pixel (y down) in this rect's local space, under its canvas scaler.
    Vector2 ScreenPointToLocal(Vector2 screenPoint) const;

    RectPlacement Placement() const;
    // This rect placed inside a parent placed at `parent`.
    RectPlacement PlaceIn(const RectPlacement& parent) const;
    // The nearest ancestor rect transform; null for a root.
    RectTransform* ParentRect() const;

    // The rect of a root canvas: the whole screen under `scaleFactor`, pivot centred.
    static RectPlacement RootPlacement(float scaleFactor);
    // Screen pixels per canvas unit for this rect, from its root canvas.
    float ScaleFactor() const;

    // The UI parts on this object, in the order they were added.
    struct Parts {
        Canvas* canvas = nullptr;
        CanvasGroup* group = nullptr;
        Mask* mask = nullptr;
        std::vector<Graphic*> graphics;
        std::vector<GraphicEffect*> effects;
        std::vector<const fx::ParticleEmitter*> emitters;
    };
    const Parts& GetParts() const;
    void MarkPartsChanged() { _partsChanged = true; }

    static RectTransform* Of(const SceneObject& object);

private:
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector3 _localScale{1, 1, 1};
    Vector3 _localEulerAngles;
    float _localZ = 0.0f;
    mutable Parts _parts;
    mutable bool _partsChanged = true;
};

} // namespace engine::ui
