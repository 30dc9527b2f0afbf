#pragma once

#include "engine/render/DrawList.hpp"
#include "engine/ui/CanvasWalker.hpp"
#include "engine/ui/FixedAdvanceMeasurer.hpp"

#include <vector>

namespace engine {
class Engine;
}

namespace engine::ui {

// Turns the canvases into a draw list in screen pixels (engine system:
// engine.System<ui::UIRenderer>()). Labels measure text with the renderer's measurer
// once one is set, with a fixed-advance stand-in before that.
class UIRenderer {
public:
    explicit UIRenderer(Engine& engine) : _engine(engine) {}

    void SetTextMeasurer(const render::ITextMeasurer* measurer) { _measurer = measurer; }
    const render::ITextMeasurer& Measurer() const { return _measurer != nullptr ? *_measurer : _fallback; }

    // Replaces the list's content with this frame's UI.
    void Build(render::DrawList& list);

private:
    Engine& _engine;
    const render::ITextMeasurer* _measurer = nullptr;
    FixedAdvanceMeasurer _fallback;
    std::vector<CanvasLayer> _layers;
};

} // namespace engine::ui
