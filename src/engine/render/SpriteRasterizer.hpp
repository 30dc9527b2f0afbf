#pragma once

#include "engine/render/DrawList.hpp"
#include "engine/render/SdlHandles.hpp"

namespace engine::render {

// What a shape is filled with: `start` all over, or a blend from `start` at its top (or
// left) edge to `end` at its bottom (or right) edge, each pixel taking the blend at its
// centre.
struct ShapeShade {
    Color start = Color::White();
    Color end = Color::White();
    GradientDirection gradient = GradientDirection::None;
};

// Draws a procedural sprite (rounded rectangle, circle, ring, vertical gradient) into a
// straight-alpha ARGB surface of the size it will be shown at, so that it is blitted
// 1:1. Shapes have anti-aliased edges (coverage from the signed distance to the
// outline) and are filled with `shade`; a gradient sprite's colours are multiplied by it.
class SpriteRasterizer {
public:
    // `cornerRadius` is in pixels of the surface; it is clamped to half the shorter side.
    static SurfacePtr Rasterize(const Sprite& sprite, int width, int height, float cornerRadius,
                                const ShapeShade& shade = {});
};

} // namespace engine::render
