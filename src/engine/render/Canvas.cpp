/*
 * Blends filled rectangles and pictures onto a 32-bit surface, row by row, in integer arithmetic.
 * Colours and picture pixels are premultiplied by their alpha first, so laying one over another
 * takes one scaling and one addition. A picture is converted once, when it is built, into
 * premultiplied pixels and per-row runs; drawing then picks a loop to suit each run and skips the
 * clear gaps between them. Fill and Draw cut their area to the clip before they touch a row, and
 * paint the stretches of it that ForVisible hands back.
 */
#include "engine/render/Canvas.hpp"

#include <algorithm>
#include <cstring>

namespace engine::render {
namespace {

using Pixel = std::uint32_t;

// Leaves eight empty bits above each of the two channels it picks, so one multiplication can serve
// both.
constexpr Pixel kRedBlue = 0x00FF00FFu;
constexpr Pixel kOpaque = 0xFF000000u;
// Shorter stretches of one colour are cheaper blended as they come than kept as runs.
constexpr int kShortestSolidRun = 8;

// Rounds value / 255 without a division, for products of two bytes. 255 * 128 = 32640 becomes
// 32768 with the 128 added, then 32896 with its own 256th, and the shift gives 128.
std::uint32_t Div255(std::uint32_t value) {
    value += 128;
    return (value + (value >> 8)) >> 8;
}

// Two channels held in bits 0-7 and 16-23, each times factor / 255, rounded.
Pixel ScalePair(Pixel pair, std::uint32_t factor) {
    // This is Div255 done on both halves at once. A half reaches at most 65025 + 128 + 254, which
    // still fits 16 bits, so the lower channel cannot carry into the upper one.
    const Pixel product = pair * factor + 0x00800080u;
    return ((product + ((product >> 8) & kRedBlue)) >> 8) & kRedBlue;
}

// Every channel times factor / 255.
Pixel Scale(Pixel pixel, std::uint32_t factor) {
    // Alpha and green are moved down into the red and blue places for their turn, then back up.
    return ScalePair(pixel & kRedBlue, factor) | ScalePair((pixel >> 8) & kRedBlue, factor) << 8;
}

// Premultiplied source over the target: no channel can pass 255, so no clamping.
Pixel Over(Pixel source, Pixel target) {
    // The source must be premultiplied: its channels are then at most its alpha, and the scaled
    // target adds at most 255 minus that. 0x80808080 over 0xFF000000 gives 0xFF808080.
    return source + Scale(target, 255 - (source >> 24));
}

// Scale shrinks the alpha byte along with the colours, so the original alpha is put back:
// 0x80FF0000 becomes 0x80800000.
Pixel Premultiply(Pixel pixel) {
    return (Scale(pixel, pixel >> 24) & ~kOpaque) | (pixel & kOpaque);
}

Pixel Pack(SDL_Color color) {
    return static_cast<Pixel>(color.a) << 24 | static_cast<Pixel>(color.r) << 16 |
           static_cast<Pixel>(color.g) << 8 | color.b;
}

// A colour and alpha mod applied to premultiplied pixels: a colour channel scales by
// its mod times the alpha mod, which keeps every channel within the alpha.
class Tint {
public:
    explicit Tint(SDL_Color color)
        : _alpha(color.a), _red(Div255(color.r * _alpha)), _green(Div255(color.g * _alpha)),
          _blue(Div255(color.b * _alpha)) {}

    // An identity tint lets Draw skip the per-pixel tinting and copy opaque runs outright.
    bool Identity() const { return _alpha == 255 && _red == 255 && _green == 255 && _blue == 255; }

    Pixel Apply(Pixel pixel) const {
        return Div255((pixel >> 24) * _alpha) << 24 | Div255((pixel >> 16 & 0xFF) * _red) << 16 |
               Div255((pixel >> 8 & 0xFF) * _green) << 8 | Div255((pixel & 0xFF) * _blue);
    }

private:
    // Declared first because the initialisers of the other three read it, and members are
    // initialised in declaration order.
    std::uint32_t _alpha;
    std::uint32_t _red;
    std::uint32_t _green;
    std::uint32_t _blue;
};

// These loops are written so that both g++ and clang++ turn them into vector code
// (at four pixels a step); they are where a frame spends its time.
void FillSolid(Pixel* target, int count, Pixel colour) {
    // The colour must be premultiplied already. An opaque one replaces the target without reading
    // it, and a fully clear one, which is 0 in that form, changes nothing.
    if (colour >> 24 == 0xFF) {
        std::fill_n(target, count, colour);
    } else if (colour != 0) {
        for (int i = 0; i < count; ++i) {
            target[i] = Over(colour, target[i]);
        }
    }
}

void BlendRow(Pixel* target, const Pixel* source, int count) {
    for (int i = 0; i < count; ++i) {
        target[i] = Over(source[i], target[i]);
    }
}

void BlendTintedRow(Pixel* target, const Pixel* source, int count, const Tint& tint) {
    for (int i = 0; i < count; ++i) {
        target[i] = Over(tint.Apply(source[i]), target[i]);
    }
}

bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& result) {
    return SDL_IntersectRect(&a, &b, &result) == SDL_TRUE;
}

} // namespace

Canvas::Canvas(SDL_Surface& surface) : _surface(surface), _clip{0, 0, surface.w, surface.h} {}

void Canvas::SetClip(const SDL_Rect* clip) {
    const SDL_Rect whole{0, 0, _surface.w, _surface.h};
    // Fill and Draw rely on the clip lying within the surface, as they make no other bounds check.
    // A clip that misses the surface becomes an empty rectangle, so both return early.
    if (clip == nullptr || !Intersect(*clip, whole, _clip)) {
        _clip = clip == nullptr ? whole : SDL_Rect{0, 0, 0, 0};
    }
}

// The pitch counts bytes and may be more than four times the width, so the step to a row is made
// on a byte pointer.
std::uint32_t* Canvas::Row(int y) const {
    return reinterpret_cast<Pixel*>(static_cast<std::uint8_t*>(_surface.pixels) +
                                    static_cast<std::ptrdiff_t>(y) * _surface.pitch);
}

void Canvas::Hide(const SDL_Rect* hidden) {
    _hidden = hidden != nullptr ? *hidden : SDL_Rect{0, 0, 0, 0};
}

// Covers the whole surface whatever the clip is, and stores the colour as given, without
// premultiplying it.
void Canvas::Clear(SDL_Color color) {
    for (int y = 0; y < _surface.h; ++y) {
        std::fill_n(Row(y), _surface.w, Pack(color));
    }
}

void Canvas::Fill(const SDL_Rect& rect, SDL_Color color) {
    SDL_Rect area;
    if (!Intersect(rect, _clip, area)) {
        return;
    }
    const Pixel colour = Premultiply(Pack(color));
    for (int y = area.y; y < area.y + area.h; ++y) {
        Pixel* row = Row(y);
        ForVisible(y, area.x, area.x + area.w,
                   [&](int from, int to) { FillSolid(row + from, to - from, colour); });
    }
}

CanvasPicture::CanvasPicture(const SDL_Surface& surface) : _width(surface.w), _height(surface.h) {
    _pixels.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height));
    _rowRuns.reserve(static_cast<std::size_t>(_height) + 1);
    for (int y = 0; y < _height; ++y) {
        const auto* straight =
            reinterpret_cast<const Pixel*>(static_cast<const std::uint8_t*>(surface.pixels) +
                                           static_cast<std::ptrdiff_t>(y) * surface.pitch);
        Pixel* row = _pixels.data() + static_cast<std::ptrdiff_t>(y) * _width;
        std::transform(straight, straight + _width, row, Premultiply);
        // Noted before the row's runs are added; with the closing entry after the last row, the
        // runs of row y are those from _rowRuns[y] up to _rowRuns[y + 1].
        _rowRuns.push_back(_runs.size());
        const auto sameAs = [&](int from) {
            int end = from + 1;
            while (end < _width && row[end] == row[from]) {
                ++end;
            }
            return end;
        };
        for (int x = 0; x < _width;) {
            // Clear pixels are 0 once premultiplied and belong to no run, so drawing does not
            // visit them.
            if (row[x] == 0) {
                ++x;
                continue;
            }
            if (const int end = sameAs(x); end - x >= kShortestSolidRun) {
                _runs.push_back({Run::Kind::Solid, x, end - x, row[x]});
                x = end;
                continue;
            }
            const int start = x;
            bool opaque = true;
            // The first stretch is known to be too short for a solid run, so this takes at least
            // one step and the run is not empty. Three mixed opaque pixels, ten equal ones and two
            // clear ones give a VaryingOpaque run of 3 and a Solid run of 10.
            while (x < _width && row[x] != 0) {
                const int end = sameAs(x);
                if (end - x >= kShortestSolidRun) {
                    break;
                }
                opaque = opaque && row[x] >> 24 == 0xFF;
                x = end;
            }
            _runs.push_back({opaque ? Run::Kind::VaryingOpaque : Run::Kind::Varying, start, x - start, 0});
        }
    }
    _rowRuns.push_back(_runs.size());
    FindOpaqueCore();
}

// Grows an opaque rectangle from the middle pixel: first along the middle row, then up and down
// while the full width stays opaque. A 100 × 60 card whose rounded corners take up 10 rows gives
// {0, 10, 100, 40}. If the middle pixel is not opaque, _core stays as it was.
void CanvasPicture::FindOpaqueCore() {
    const auto opaque = [this](int x, int y) {
        return _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                       static_cast<std::size_t>(x)] >>
                   24 ==
               0xFF;
    };
    const int middleX = _width / 2;
    const int middleY = _height / 2;
    if (!opaque(middleX, middleY)) {
        return;
    }
    int left = middleX;
    int right = middleX + 1;
    while (left > 0 && opaque(left - 1, middleY)) {
        --left;
    }
    while (right < _width && opaque(right, middleY)) {
        ++right;
    }
    const auto opaqueRow = [&](int y) {
        for (int x = left; x < right; ++x) {
            if (!opaque(x, y)) {
                return false;
            }
        }
        return true;
    };
    int top = middleY;
    int bottom = middleY + 1;
    while (top > 0 && opaqueRow(top - 1)) {
        --top;
    }
    while (bottom < _height && opaqueRow(bottom)) {
        ++bottom;
    }
    _core = {left, top, right - left, bottom - top};
}

void CanvasPicture::Draw(Canvas& canvas, const SDL_Rect& source, SDL_Point at, SDL_Color color) const {
    SDL_Rect part;
    if (!Intersect(source, {0, 0, _width, _height}, part)) {
        return;
    }
    SDL_Rect area;
    // Where the source starts outside the picture, the target moves by the same amount: with
    // source.x = -5, part.x is 0 and drawing starts at at.x + 5.
    if (!Intersect({at.x + part.x - source.x, at.y + part.y - source.y, part.w, part.h}, canvas.Clip(),
                   area)) {
        return;
    }
    const Tint tint(color);
    const bool tinted = !tint.Identity();
    // Picture coordinates are canvas coordinates plus these.
    const int shiftX = source.x - at.x;
    const int shiftY = source.y - at.y;
    for (int y = area.y; y < area.y + area.h; ++y) {
        Pixel* target = canvas.Row(y);
        const int row = y + shiftY;
        const Pixel* pixels = _pixels.data() + static_cast<std::ptrdiff_t>(row) * _width;
        const auto first =
            _runs.begin() + static_cast<std::ptrdiff_t>(_rowRuns[static_cast<std::size_t>(row)]);
        const auto last =
            _runs.begin() + static_cast<std::ptrdiff_t>(_rowRuns[static_cast<std::size_t>(row) + 1]);
        canvas.ForVisible(y, area.x, area.x + area.w, [&](int left, int right) {
            for (auto run = first; run != last; ++run) {
                // The run is moved into canvas columns and cut to the visible stretch; adding
                // shiftX again below leads back to the picture's column.
                const int from = std::max(run->start - shiftX, left);
                const int to = std::min(run->start + run->length - shiftX, right);
                if (from >= to) {
                    continue;
                }
                Pixel* out = target + from;
                const Pixel* in = pixels + from + shiftX;
                const int count = to - from;
                switch (run->kind) {
                case Run::Kind::Solid:
                    FillSolid(out, count, tinted ? tint.Apply(run->colour) : run->colour);
                    break;
                case Run::Kind::VaryingOpaque:
                    // Opaque pixels can be copied only while untinted, since a tint may lower
                    // their alpha and the target would show through.
                    if (!tinted) {
                        std::memcpy(out, in, static_cast<std::size_t>(count) * sizeof(Pixel));
                        break;
                    }
                    [[fallthrough]];
                case Run::Kind::Varying:
                    if (tinted) {
                        BlendTintedRow(out, in, count, tint);
                    } else {
                        BlendRow(out, in, count);
                    }
                    break;
                }
            }
        });
    }
}

} // namespace engine::render
