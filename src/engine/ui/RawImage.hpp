#pragma once

#include "engine/render/DrawList.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine::ui {

// A whole picture (a render target or a loaded file) drawn over its rect as it is.
class RawImage : public Graphic {
public:
    const render::SpritePtr& Texture() const { return _texture; }
    void SetTexture(render::SpritePtr texture) { _texture = std::move(texture); }

    bool BuildCommand(const GraphicContext& context, render::DrawCommand& command) const override;

private:
    render::SpritePtr _texture;
};

} // namespace engine::ui
