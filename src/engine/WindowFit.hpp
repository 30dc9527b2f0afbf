#pragma once

#include "engine/Math.hpp"

namespace engine {

// A rectangle of whole window pixels, from the top-left corner, y down.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(PixelRect, PixelRect) = default;
};

// Where the portrait play area sits in a desktop window of any shape. A window as tall
// as the reference shape or taller is all play area (the canvases match its width, and
// a taller window gives more height, as a taller phone does). A wider one gets a play
// area as tall as the window and no wider than the reference shape allows, centred,
// with the screen colour on both sides. The play area is what the engine calls the
// screen: the canvases, the renderer's frame and pointer positions all live in it, so
// nothing above the engine ever sees the window's shape.
struct WindowFit {
    int windowWidth = 0;
    int windowHeight = 0;
    PixelRect playArea;

    static WindowFit For(int windowWidth, int windowHeight);
    // The largest window of the reference shape within 90% of a display's usable area
    // (what is left beside task bars and docks), in that area's units.
    static PixelRect OpeningSize(int usableWidth, int usableHeight);

    // A window pixel as a pixel of the play area; points beside the area come out
    // beyond its edges, where nothing takes the pointer.
    Vector2 ToScreen(Vector2 windowPixel) const;
    Vector2 ToWindow(Vector2 screenPixel) const;
    // Makes the play area the screen, at this density (dots per inch).
    void Publish(float dpi) const;
};

} // namespace engine
