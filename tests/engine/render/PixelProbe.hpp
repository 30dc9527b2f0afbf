#pragma once

#include <SDL.h>
#include <algorithm>
#include <cstdint>
#include <ostream>

namespace rendertest {

struct Rgba {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 0;
    friend bool operator==(Rgba, Rgba) = default;
    friend std::ostream& operator<<(std::ostream& out, Rgba c) {
        return out << '(' << c.r << ',' << c.g << ',' << c.b << ',' << c.a << ')';
    }
};

// Reads a pixel of an ARGB8888 surface.
inline Rgba PixelAt(const SDL_Surface& surface, int x, int y) {
    const auto* row =
        static_cast<const std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
    const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    return {static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF), static_cast<int>(p & 0xFF),
            static_cast<int>(p >> 24)};
}

// Channels within a few steps of each other (blending rounds differently per backend).
inline bool Near(Rgba p, Rgba q, int tolerance = 3) {
    const auto close = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
    return close(p.r, q.r) && close(p.g, q.g) && close(p.b, q.b);
}

// The smallest rectangle holding every pixel of `area` that differs from `background`;
// w == 0 when there is none.
inline SDL_Rect BoundsOfInk(const SDL_Surface& surface, SDL_Rect area, Rgba background) {
    int left = area.x + area.w;
    int top = area.y + area.h;
    int right = area.x - 1;
    int bottom = area.y - 1;
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            if (!Near(PixelAt(surface, x, y), background, 8)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < left) {
        return {0, 0, 0, 0};
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

} // namespace rendertest
