#pragma once

#include <SDL.h>
#include <cstdint>
#include <vector>

namespace engine::render {

class SurfacePicture;

// An image turned about its centre: `width` x `height` pixels before the turn, centred on
// (centreX, centreY), turned counter-clockwise on screen (y down). Its own pixels run from
// (0, 0) at its top-left corner before the turn.
struct Turn {
    float centreX = 0.0f;
    float centreY = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float degrees = 0.0f;
};

// The colour (straight alpha) across an image, turned or not: `start`, or a blend from
// `start` to `end` along its own x (left to right) or y (top to bottom).
struct TurnedShade {
    enum class Axis { None, X, Y };
    SDL_Color start;
    SDL_Color end;
    Axis axis = Axis::None;
};

// An ARGB8888 surface in memory that pictures are drawn into directly. SDL's software
// renderer converts, tints and blends through generic per-pixel code; these row loops
// over premultiplied pixels do the same blend (source over, on the stored values, the
// way SDL's blend mode does) several times faster.
class PixelSurface {
public:
    explicit PixelSurface(SDL_Surface& surface);

    // Drawing stays inside `clip`; null lifts the limit.
    void SetClip(const SDL_Rect* clip);
    const SDL_Rect& Clip() const { return _clip; }
    // Sets every pixel, clip or not, to the colour as it is (like SDL_RenderClear).
    void Clear(SDL_Color color);
    // Drawing also skips `hidden` (null: nothing), for what is about to be painted
    // over opaquely anyway.
    void Hide(const SDL_Rect* hidden);
    // A rectangle in a shade that runs across `spread` (from its left or top edge), of
    // which `rect` is painted; blended unless opaque.
    void Fill(const SDL_Rect& rect, const TurnedShade& shade, const SDL_Rect& spread);
    // A turned image in its shade: one colour, or `picture` stretched over it and tinted.
    // Only `part` of it shows (in fractions of its width and height, for fills). Its edges
    // are anti-aliased from how much of each pixel they cover, the way shapes are drawn.
    void DrawTurned(const Turn& turn, const SDL_FRect& part, const TurnedShade& shade,
                    const SurfacePicture* picture = nullptr);
    std::uint32_t* Row(int y) const;
    // Calls `draw(from, to)` for the stretches of columns [left, right) of row y that
    // are not hidden.
    template <class Draw>
    void ForVisible(int y, int left, int right, Draw&& draw) const {
        if (y < _hidden.y || y >= _hidden.y + _hidden.h || right <= _hidden.x ||
            left >= _hidden.x + _hidden.w) {
            draw(left, right);
            return;
        }
        if (left < _hidden.x) {
            draw(left, _hidden.x);
        }
        if (right > _hidden.x + _hidden.w) {
            draw(_hidden.x + _hidden.w, right);
        }
    }

private:
    SDL_Surface& _surface;
    SDL_Rect _clip;
    SDL_Rect _hidden{0, 0, 0, 0};
};

// A picture made ready for a canvas: premultiplied, and every row cut into runs, so
// that transparent stretches cost nothing and stretches of one colour are filled (or
// blended with one colour) without reading the picture.
class SurfacePicture {
public:
    // From an ARGB8888 surface with straight alpha.
    explicit SurfacePicture(const SDL_Surface& surface);

    // Fully opaque pixels: the rows through the middle that are opaque wherever the
    // middle row's opaque stretch is; empty when the very middle is not opaque.
    const SDL_Rect& OpaqueCore() const { return _core; }
    // Draws the part `source` of the picture unscaled with its top-left at `at`,
    // tinted (each channel times the tint's, the way SDL's colour and alpha mods do).
    void Draw(PixelSurface& canvas, const SDL_Rect& source, SDL_Point at, SDL_Color tint) const;
    int Width() const { return _width; }
    int Height() const { return _height; }
    // The premultiplied colour at (x, y) in picture pixels, blended from the four pixels
    // around it; the border pixels carry on outwards.
    std::uint32_t Sample(float x, float y) const;

private:
    struct Run {
        enum class Kind : std::uint8_t { Solid, Varying, VaryingOpaque };
        Kind kind;
        int start;            // column
        int length;           // pixels
        std::uint32_t colour; // Solid: the colour of every pixel
    };

    void FindOpaqueCore();

    int _width;
    int _height;
    SDL_Rect _core{0, 0, 0, 0};
    std::vector<std::uint32_t> _pixels; // premultiplied, row after row
    std::vector<Run> _runs;
    std::vector<std::size_t> _rowRuns; // row y's runs are [_rowRuns[y], _rowRuns[y + 1])
};

} // namespace engine::render
