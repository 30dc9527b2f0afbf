#pragma once

#include "engine/render/DrawList.hpp"
#include "engine/ui/UIBehaviour.hpp"

namespace engine::ui {

// A change to how the graphics of its object draw: it may alter each command before it
// is added and add commands after it.
class GraphicEffect : public UIBehaviour {
public:
    virtual void Modify(render::DrawCommand& /*command*/) const {}
    virtual void DrawAfter(const render::DrawCommand& /*drawn*/, render::DrawList& /*list*/) const {}
};

} // namespace engine::ui
