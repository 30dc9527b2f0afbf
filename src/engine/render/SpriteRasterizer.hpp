#pragma once

#include "engine/render/DrawList.hpp"
#include "engine/render/SdlHandles.hpp"

namespace engine::render {

// Draws a procedural sprite (rounded rectangle, circle, ring, vertical gradient) into a
// straight-alpha ARGB surface of the size it will be shown at, so that it is blitted
// 1:1. Shapes have anti-aliased edges (coverage from the signed distance to the
// outline) and are filled with `color`; a gradient's colours are multiplied by it.
class SpriteRasterizer {
public:
    // `cornerRadius` is in pixels of the surface; it is clamped to half the shorter side.
    static SurfacePtr Rasterize(const Sprite& sprite, int width, int height, float cornerRadius,
                                Color color = Color::White());
};

} // namespace engine::render
