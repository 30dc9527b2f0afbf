#pragma once

#include "engine/Math.hpp"
#include "engine/WeakRef.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/ui/GraphicEffect.hpp"

#include <memory>
#include <vector>

namespace engine::ui {

class RectTransform;

// Cuts holes into the graphics of its object (a full-screen fader, say). Each active
// child of the cut-out parent that carries an Image is a hole of its rect, round when
// the image's sprite is a circle; the hole images themselves are shapes only and may be
// switched off. A hole shows what lies beneath and lets the pointer through to it. The
// graphic is taken to be upright.
class SoftMask : public GraphicEffect {
public:
    RectTransform* CutoutParent() const { return _cutoutParent.Get(); }
    void SetCutoutParent(RectTransform* parent) { _cutoutParent = parent; }

    void Modify(render::DrawCommand& command) const override;
    void DrawAfter(const render::DrawCommand& drawn, render::DrawList& list) const override;
    bool LetsThrough(Vector2 canvasPoint) const override;

    // The holes in canvas units, in child order.
    struct Hole {
        engine::Rect rect;
        bool round = false;
    };
    std::vector<Hole> Holes() const;

private:
    static render::SpritePtr RoundHole();

    WeakRef<RectTransform> _cutoutParent;
    render::SpritePtr _roundHole = RoundHole();
    // The pieces of the last modified command after its first.
    mutable std::vector<render::DrawCommand> _pieces;
};

} // namespace engine::ui
