/*
 * Draws a sprite into pixels on the CPU by measuring, for each pixel centre, the signed distance
 * to the shape's outline and turning it into edge coverage. Positions are taken relative to the
 * surface's centre, so the distance helpers work with half extents. The fill comes from the shade,
 * per row or per column, and is packed as straight alpha: coverage scales alpha and leaves the
 * colour channels alone. Nothing is kept between calls.
 */
#include "engine/render/SpriteRasterizer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::render {
namespace {

// Negative distances lie inside. The ramp is one pixel wide and centred on the outline: -0.5 gives
// 1, 0 gives 0.5 and 0.5 gives 0.
float Coverage(float signedDistance) {
    return std::clamp(0.5f - signedDistance, 0.0f, 1.0f);
}

// By symmetry one quadrant is enough, measured from the centre of its corner arc. With half sizes
// 10 and radius 4, the point (10, 0) has qx 4 and qy -6, so the result is 4 + 0 - 4 = 0, on the
// outline.
float RoundedRectDistance(float px, float py, float halfWidth, float halfHeight, float radius) {
    const float qx = std::abs(px) - (halfWidth - radius);
    const float qy = std::abs(py) - (halfHeight - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Distance to an axis-aligned ellipse, to first order: exact for circles and good to a
// fraction of a pixel near the outline, which is all the edge ramp needs.
float EllipseDistance(float px, float py, float rx, float ry) {
    // A thick or tiny ring can leave its inner ellipse no radius. A distance of 1 gives zero
    // coverage, so no hole is cut, and the divisions below are avoided.
    if (rx <= 0.0f || ry <= 0.0f) {
        return 1.0f;
    }
    const float k0 = std::hypot(px / rx, py / ry);
    const float k1 = std::hypot(px / (rx * rx), py / (ry * ry));
    // At the centre the formula would divide zero by zero; the nearest outline there is the
    // shorter radius away.
    if (k1 <= 0.0f) {
        return -std::min(rx, ry);
    }
    return k0 * (k0 - 1.0f) / k1;
}

// Clamping comes before scaling so that a value outside 0..1 cannot spill into the neighbouring
// channel's bits.
std::uint32_t Pack(float r, float g, float b, float a) {
    const auto channel = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return channel(a) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
}

} // namespace

SurfacePtr SpriteRasterizer::Rasterize(const Sprite& sprite, int width, int height, float cornerRadius,
                                       const ShapeShade& shade) {
    // At least one pixel each way, which also keeps the half extents and the blend's divisor above
    // zero.
    width = std::max(width, 1);
    height = std::max(height, 1);
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    // The caller gets a null surface when SDL cannot make one.
    if (!surface) {
        return surface;
    }
    const float halfWidth = static_cast<float>(width) / 2;
    const float halfHeight = static_cast<float>(height) / 2;
    const float radius = std::clamp(cornerRadius, 0.0f, std::min(halfWidth, halfHeight));
    // Thickness is a fraction of the shorter half side, but at least one pixel: 0.1 on a 100 by 60
    // surface gives 3 pixels.
    const float ringWidth =
        std::max(std::clamp(sprite.thickness, 0.0f, 1.0f) * std::min(halfWidth, halfHeight), 1.0f);

    const auto blend = [&shade](int pixel, int extent) {
        return Color::Lerp(shade.start, shade.end,
                           (static_cast<float>(pixel) + 0.5f) / static_cast<float>(extent));
    };
    for (int y = 0; y < height; ++y) {
        const Color rowColor = shade.gradient == GradientDirection::Vertical ? blend(y, height) : shade.start;
        // Rows are `pitch` bytes apart, which may be more than width * 4, so the step is taken in
        // bytes before the cast.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * surface->pitch);
        const float py = static_cast<float>(y) + 0.5f - halfHeight;
        for (int x = 0; x < width; ++x) {
            const float px = static_cast<float>(x) + 0.5f - halfWidth;
            const Color color = shade.gradient == GradientDirection::Horizontal ? blend(x, width) : rowColor;
            switch (sprite.kind) {
            case Sprite::Kind::RoundedRect:
                row[x] = Pack(color.r, color.g, color.b,
                              color.a * Coverage(RoundedRectDistance(px, py, halfWidth, halfHeight, radius)));
                break;
            case Sprite::Kind::Circle:
                row[x] = Pack(color.r, color.g, color.b,
                              color.a * Coverage(EllipseDistance(px, py, halfWidth, halfHeight)));
                break;
            case Sprite::Kind::CircleHole:
                row[x] = Pack(color.r, color.g, color.b,
                              color.a * (1.0f - Coverage(EllipseDistance(px, py, halfWidth, halfHeight))));
                break;
            case Sprite::Kind::Ring: {
                const float outer = Coverage(EllipseDistance(px, py, halfWidth, halfHeight));
                const float inner =
                    Coverage(EllipseDistance(px, py, halfWidth - ringWidth, halfHeight - ringWidth));
                row[x] = Pack(color.r, color.g, color.b, color.a * outer * (1.0f - inner));
                break;
            }
            // The sprite's own blend runs top to bottom whatever the shade's direction, so a
            // horizontal shade can tint it across.
            case Sprite::Kind::VerticalGradient: {
                const Color c = Color::Lerp(sprite.top, sprite.bottom,
                                            (static_cast<float>(y) + 0.5f) / static_cast<float>(height));
                row[x] = Pack(c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a);
                break;
            }
            // A file sprite's picture is not read here: it gets the same plain fill as a solid
            // one.
            case Sprite::Kind::Solid:
            case Sprite::Kind::File:
                row[x] = Pack(color.r, color.g, color.b, color.a);
                break;
            }
        }
    }
    return surface;
}

} // namespace engine::render
