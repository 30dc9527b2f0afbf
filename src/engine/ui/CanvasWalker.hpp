#pragma once

#include "engine/Math.hpp"
#include "engine/ui/RectTransform.hpp"

#include <vector>

namespace engine {
class Engine;
class SceneObject;
} // namespace engine

namespace engine::ui {

class Canvas;

// One step of a canvas layer, in drawing order: an object with graphics, or the start
// or end of a mask's clip.
struct CanvasNode {
    enum class Kind { Element, PushClip, PopClip };
    Kind kind = Kind::Element;
    const RectTransform* rect = nullptr; // Element
    RectPlacement placement;             // Element
    float alpha = 1.0f;                  // canvas groups above and on the object
    bool blocksRaycasts = true;
    bool clipped = false;
    engine::Rect clip; // canvas space: the element's clip, or the clip pushed
};

// Everything one canvas draws, nested canvases that keep its sorting included.
struct CanvasLayer {
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    float scaleFactor = 1.0f;
    bool raycastable = false;
    std::vector<CanvasNode> nodes;
};

// Lays out every active canvas of the persistent and the active scene into layers,
// sorted for drawing: by sorting order, ties in hierarchy order.
class CanvasWalker {
public:
    static void Collect(Engine& engine, std::vector<CanvasLayer>& layers);
};

} // namespace engine::ui
