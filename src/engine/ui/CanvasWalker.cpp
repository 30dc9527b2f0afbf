/*
 * Walks the scene trees depth first and flattens them into a list of nodes for each canvas layer.
 * Visit takes its WalkState by value, so what an object changes reaches its descendants but not
 * its siblings. The first canvas on a path starts a layer, and objects below append to it until a
 * nested canvas overrides sorting. Layers are addressed by index because the vector may grow
 * during the walk, and Collect sorts them only after both scenes are done, since sorting makes
 * those indices stale.
 */
#include "engine/ui/CanvasWalker.hpp"

#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Mask.hpp"

#include <algorithm>

namespace engine::ui {

namespace {

struct WalkState {
    int layer = -1;
    RectPlacement placement;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool clipped = false;
    engine::Rect clip;
};

// Axis-aligned box around the four transformed corners. A rotated mask therefore clips to more
// than its own shape: a 100 by 100 square turned 45 degrees gives a box about 141 wide.
engine::Rect Bounds(const RectPlacement& p) {
    const engine::Rect& r = p.rect;
    const Vector2 corners[4] = {p.world.Apply({r.XMin(), r.YMin()}), p.world.Apply({r.XMin(), r.YMax()}),
                                p.world.Apply({r.XMax(), r.YMax()}), p.world.Apply({r.XMax(), r.YMin()})};
    Vector2 low = corners[0];
    Vector2 high = corners[0];
    for (const Vector2& c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// Rects that do not overlap give a width or height of zero, never a negative one.
engine::Rect Intersect(const engine::Rect& p, const engine::Rect& q) {
    const float x = std::max(p.x, q.x);
    const float y = std::max(p.y, q.y);
    return {x, y, std::max(0.0f, std::min(p.XMax(), q.XMax()) - x),
            std::max(0.0f, std::min(p.YMax(), q.YMax()) - y)};
}

class Walk {
public:
    explicit Walk(std::vector<CanvasLayer>& layers) : _layers(layers) {}

    void Visit(const SceneObject& object, WalkState state) {
        if (!object.ActiveSelf()) {
            return;
        }
        const RectTransform* rect = RectTransform::Of(object);
        if (rect == nullptr) {
            VisitChildren(object, state);
            return;
        }
        const RectTransform::Parts& parts = rect->GetParts();
        Canvas* canvas = parts.canvas;
        if (canvas != nullptr && !canvas->Enabled()) {
            return;
        }
        // Outside any layer only a canvas can start one; another object with a rect transform ends
        // the walk here, along with its whole subtree.
        if (state.layer < 0) {
            if (canvas == nullptr) {
                return;
            }
            state.layer = StartLayer(*canvas, canvas->ScaleFactor());
            state.placement = RectTransform::RootPlacement(canvas->ScaleFactor());
        } else {
            state.placement = rect->PlaceIn(state.placement);
            if (canvas != nullptr && canvas->OverrideSorting()) {
                // A nested layer keeps the scale of the layer around it; its own reference
                // resolution is not consulted.
                state.layer = StartLayer(*canvas, _layers[static_cast<std::size_t>(state.layer)].scaleFactor);
                // The outer mask's push and pop nodes stay in the outer layer's list, so its clip
                // is dropped here, while group alpha and ray-cast blocking carry over.
                state.clipped = false;
            }
        }
        if (const CanvasGroup* group = parts.group; group != nullptr && group->Enabled()) {
            // A group at 0.5 under another at 0.5 gives 0.25, or 0.5 if it ignores its parents.
            state.alpha = group->IgnoreParentGroups() ? group->Alpha() : state.alpha * group->Alpha();
            state.blocksRaycasts =
                group->BlocksRaycasts() && (state.blocksRaycasts || group->IgnoreParentGroups());
        }
        std::vector<CanvasNode>& nodes = _layers[static_cast<std::size_t>(state.layer)].nodes;
        // Added before the object's own mask is pushed, so a mask's graphics are cut only by masks
        // further up.
        if (!parts.graphics.empty()) {
            nodes.push_back({CanvasNode::Kind::Element, rect, state.placement, state.alpha,
                             state.blocksRaycasts, state.clipped, state.clip});
        }
        const bool masking = parts.mask != nullptr && parts.mask->Enabled();
        if (masking) {
            const engine::Rect bounds = Bounds(state.placement);
            state.clip = state.clipped ? Intersect(state.clip, bounds) : bounds;
            state.clipped = true;
            nodes.push_back({CanvasNode::Kind::PushClip, rect, {}, state.alpha, false, true, state.clip});
        }
        VisitChildren(object, state);
        if (masking) {
            // Children may have started layers of their own, so look the list up again.
            CanvasNode pop;
            pop.kind = CanvasNode::Kind::PopClip;
            _layers[static_cast<std::size_t>(state.layer)].nodes.push_back(pop);
        }
    }

private:
    void VisitChildren(const SceneObject& object, const WalkState& state) {
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            Visit(object.Child(i), state);
        }
    }

    int StartLayer(Canvas& canvas, float scaleFactor) {
        const GraphicRaycaster* raycaster = canvas.Owner().GetComponent<GraphicRaycaster>();
        CanvasLayer& layer = _layers.emplace_back();
        layer.canvas = &canvas;
        layer.sortingOrder = canvas.SortingOrder();
        layer.scaleFactor = scaleFactor;
        layer.raycastable = raycaster != nullptr && raycaster->IsActiveAndEnabled();
        return static_cast<int>(_layers.size() - 1);
    }

    std::vector<CanvasLayer>& _layers;
};

} // namespace

void CanvasWalker::Collect(Engine& engine, std::vector<CanvasLayer>& layers) {
    layers.clear();
    Walk walk(layers);
    // The persistent scene comes first, so at equal sorting order its canvases draw beneath those
    // of the active scene.
    for (const Scene* scene : {&engine.PersistentScene(), &engine.ActiveScene()}) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            walk.Visit(scene->Root(i), {});
        }
    }
    std::stable_sort(layers.begin(), layers.end(), [](const CanvasLayer& p, const CanvasLayer& q) {
        return p.sortingOrder < q.sortingOrder;
    });
}

} // namespace engine::ui
