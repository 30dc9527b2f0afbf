#pragma once

#include "engine/WeakRef.hpp"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Canvas;
class GraphicRaycaster;
} // namespace engine::ui

// An object lifted above an overlay, with what it was before.
struct HighlightedObject {
    engine::WeakRef<engine::SceneObject> object;
    engine::WeakRef<engine::ui::Canvas> canvas;
    engine::WeakRef<engine::ui::GraphicRaycaster> raycaster;
    bool addedCanvas = false;
    bool addedRaycaster = false;
    bool overrideSorting = false;
    int sortingOrder = 0;
};

// Lifts an object above an overlay: it draws as a layer of its own at a given sorting
// order (a canvas of its own, added when it has none) and, when asked, takes the pointer
// there (a ray-caster, added when it has none). The record undoes exactly that.
class HighlighterUtility {
public:
    static HighlightedObject HighlightObject(engine::SceneObject& object, bool addGraphicRaycaster,
                                             int sortingOrder);
    // Puts back the canvas settings and removes what was added; nothing when the object
    // is gone.
    static void DeactivateHighlight(const HighlightedObject& record);
};
