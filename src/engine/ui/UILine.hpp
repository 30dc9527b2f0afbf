#pragma once

#include "engine/Math.hpp"
#include "engine/ui/UIBehaviour.hpp"

namespace engine::ui {

// Turns the rect of its object (usually an Image) into a straight line: centred between
// two points of the parent's local space, as long as their distance and rotated along it.
class UILine : public UIBehaviour {
public:
    void SetPoints(Vector2 from, Vector2 to, float width);
};

} // namespace engine::ui
