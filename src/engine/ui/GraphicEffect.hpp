#pragma once

#include "engine/Math.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/ui/UIBehaviour.hpp"

namespace engine::ui {

// A change to how the graphics of its object draw: it may alter each command before it
// is added and add commands after it.
class GraphicEffect : public UIBehaviour {
public:
    virtual void Modify(render::DrawCommand& /*command*/) const {}
    virtual void DrawAfter(const render::DrawCommand& /*drawn*/, render::DrawList& /*list*/) const {}
    // Whether the pointer at this canvas point passes through the graphics of its object
    // to what lies beneath.
    virtual bool LetsThrough(Vector2 /*canvasPoint*/) const { return false; }
};

} // namespace engine::ui
