/*
 * Paints shaded rectangles, turned images and upright pictures onto a 32-bit surface, blending in
 * premultiplied colour. Fill and SurfacePicture::Draw work on whole pixels inside the clip.
 * DrawTurned goes the other way: for each surface pixel it works out the place in the image, asks
 * Sample for the picture's colour there, and weakens the pixels along the edges by how much of
 * them is covered. SurfacePicture premultiplies its pixels once, when it is built, and sorts each
 * row into runs that Draw reads; Sample reads the pixels directly. Apart from Clear, painting is
 * limited to the stretches ForVisible hands back.
 */
#include "engine/render/PixelSurface.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace engine::render {
namespace {

using Pixel = std::uint32_t;

constexpr Pixel kRedBlue = 0x00FF00FFu;
constexpr Pixel kOpaque = 0xFF000000u;
// Shorter stretches of one colour are cheaper blended as they come than kept as runs.
constexpr int kShortestSolidRun = 8;

// Rounds value / 255 by shifts, for products of two bytes: 200 * 100 = 20000 becomes 20128, then
// 20206 with its own 256th added, and the shift gives 78.
std::uint32_t Div255(std::uint32_t value) {
    value += 128;
    return (value + (value >> 8)) >> 8;
}

// Two channels held in bits 0-7 and 16-23, each times factor / 255, rounded.
Pixel ScalePair(Pixel pair, std::uint32_t factor) {
    // Each half holds at most 255 * 255 plus the rounding terms, below 65536, so the two channels
    // do not disturb each other.
    const Pixel product = pair * factor + 0x00800080u;
    return ((product + ((product >> 8) & kRedBlue)) >> 8) & kRedBlue;
}

// Every channel times factor / 255.
Pixel Scale(Pixel pixel, std::uint32_t factor) {
    return ScalePair(pixel & kRedBlue, factor) | ScalePair((pixel >> 8) & kRedBlue, factor) << 8;
}

// Premultiplied source over the target: no channel can pass 255, so no clamping.
Pixel Over(Pixel source, Pixel target) {
    // Relies on a premultiplied source. 0x40400000 over opaque white scales the white by 191 / 255
    // to 0xBFBFBFBF, and the sum is 0xFFFFBFBF.
    return source + Scale(target, 255 - (source >> 24));
}

// The alpha byte has to be restored, as Scale multiplies it by itself: 0x80FFFFFF becomes
// 0x80808080.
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
    // The colour mods take in the alpha mod here, so Apply needs one multiplication per channel.
    // With red 200 and alpha 128, _red is 100.
    explicit Tint(SDL_Color color)
        : _alpha(color.a), _red(Div255(color.r * _alpha)), _green(Div255(color.g * _alpha)),
          _blue(Div255(color.b * _alpha)) {}

    bool Identity() const { return _alpha == 255 && _red == 255 && _green == 255 && _blue == 255; }

    Pixel Apply(Pixel pixel) const {
        return Div255((pixel >> 24) * _alpha) << 24 | Div255((pixel >> 16 & 0xFF) * _red) << 16 |
               Div255((pixel >> 8 & 0xFF) * _green) << 8 | Div255((pixel & 0xFF) * _blue);
    }

private:
    // Must stay ahead of the other three, whose initialisers read it: members are initialised in
    // declaration order.
    std::uint32_t _alpha;
    std::uint32_t _red;
    std::uint32_t _green;
    std::uint32_t _blue;
};

// Sets target[i] to paint(i, target[i]) along a row; this is where a frame spends its
// time. g++ -O2 turns loops into vector code only where it needs no scalar tail, but it
// does turn straight-line code over the four pixels of one SSE register into vector code,
// so the row goes four pixels at a time and ends pixel by pixel.
template <class Paint>
void PaintRow(Pixel* target, int count, Paint paint) {
    constexpr int kStep = 4;
    int i = 0;
    // Ten pixels go as two steps of four and two single ones. Paint is given the index within the
    // whole row, so a paint that reads a source row stays in step with the target.
    for (; i + kStep <= count; i += kStep) {
        Pixel step[kStep];
        std::memcpy(step, target + i, sizeof step);
        for (int k = 0; k < kStep; ++k) {
            step[k] = paint(i + k, step[k]);
        }
        std::memcpy(target + i, step, sizeof step);
    }
    for (; i < count; ++i) {
        target[i] = paint(i, target[i]);
    }
}

// Every pixel to `colour`, as it is.
void SetRow(Pixel* target, int count, Pixel colour) {
    PaintRow(target, count, [colour](int, Pixel) { return colour; });
}

void FillSolid(Pixel* target, int count, Pixel colour) {
    // Expects a premultiplied colour, in which fully clear means 0; that case leaves the row
    // alone, and an opaque colour needs no blending.
    if (colour >> 24 == 0xFF) {
        SetRow(target, count, colour);
    } else if (colour != 0) {
        PaintRow(target, count, [colour](int, Pixel under) { return Over(colour, under); });
    }
}

void BlendRow(Pixel* target, const Pixel* source, int count) {
    PaintRow(target, count, [source](int i, Pixel under) { return Over(source[i], under); });
}

void BlendTintedRow(Pixel* target, const Pixel* source, int count, const Tint& tint) {
    PaintRow(target, count,
             [source, &tint](int i, Pixel under) { return Over(tint.Apply(source[i]), under); });
}

// Two pixels blended channel by channel: `weight` (0..256) parts of b, the rest of a.
Pixel Mix(Pixel a, Pixel b, std::uint32_t weight) {
    // The two weights add up to 256, so the shift by 8 is the exact division: weight 0 gives a and
    // 256 gives b. A channel going from 0 to 255 at weight 64 gives (16320 + 128) >> 8 = 64.
    const std::uint32_t keep = 256 - weight;
    const Pixel redBlue = ((a & kRedBlue) * keep + (b & kRedBlue) * weight + 0x00800080u) >> 8 & kRedBlue;
    const Pixel alphaGreen =
        ((a >> 8 & kRedBlue) * keep + (b >> 8 & kRedBlue) * weight + 0x00800080u) >> 8 & kRedBlue;
    return redBlue | alphaGreen << 8;
}

// Expects t within 0..1, which the callers clamp, so the rounded result fits a byte. The
// difference is taken as int and may be negative: from 200 to 100 at 0.25 gives 175.
SDL_Color Blend(SDL_Color from, SDL_Color to, float t) {
    const auto channel = [t](Uint8 a, Uint8 b) {
        return static_cast<Uint8>(std::lround(static_cast<float>(a) + static_cast<float>(b - a) * t));
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

// How much of the pixel-wide span around `centre` lies within [low, high].
float Overlap(float centre, float low, float high) {
    // A pixel centred at 10 covers 9.5 to 10.5; with low at 10.2 the overlap is 0.3. The clamp
    // turns the negative length of a pixel wholly outside into 0.
    return std::clamp(std::min(centre + 0.5f, high) - std::max(centre - 0.5f, low), 0.0f, 1.0f);
}

// Narrows [from, to] to the x for which low < start + x * step < high.
void Narrow(float start, float step, float low, float high, float& from, float& to) {
    // With almost no step, x makes no difference and the division would blow up: either the whole
    // range passes or it is emptied.
    if (std::abs(step) < 1e-6f) {
        if (start <= low || start >= high) {
            to = from;
        }
        return;
    }
    // A negative step meets the high bound first, hence the min and max below. Start 10, step -2,
    // low 0 and high 4 give 5 and 3, so x lies between 3 and 5.
    const float first = (low - start) / step;
    const float last = (high - start) / step;
    from = std::max(from, std::min(first, last));
    to = std::min(to, std::max(first, last));
}

bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& result) {
    return SDL_IntersectRect(&a, &b, &result) == SDL_TRUE;
}

} // namespace

PixelSurface::PixelSurface(SDL_Surface& surface) : _surface(surface), _clip{0, 0, surface.w, surface.h} {}

void PixelSurface::SetClip(const SDL_Rect* clip) {
    const SDL_Rect whole{0, 0, _surface.w, _surface.h};
    // The clip is kept inside the surface because the painting methods index rows by it without
    // further checks. If nothing is left, an empty rectangle makes the upright methods return and
    // leaves DrawTurned no rows.
    if (clip == nullptr || !Intersect(*clip, whole, _clip)) {
        _clip = clip == nullptr ? whole : SDL_Rect{0, 0, 0, 0};
    }
}

// Steps in bytes, since the pitch may include padding after the last pixel of a row.
std::uint32_t* PixelSurface::Row(int y) const {
    return reinterpret_cast<Pixel*>(static_cast<std::uint8_t*>(_surface.pixels) +
                                    static_cast<std::ptrdiff_t>(y) * _surface.pitch);
}

void PixelSurface::Hide(const SDL_Rect* hidden) {
    _hidden = hidden != nullptr ? *hidden : SDL_Rect{0, 0, 0, 0};
}

// Ignores the clip and the hidden rectangle, and writes the colour's bytes without premultiplying
// them.
void PixelSurface::Clear(SDL_Color color) {
    for (int y = 0; y < _surface.h; ++y) {
        SetRow(Row(y), _surface.w, Pack(color));
    }
}

// The shade is laid out over `spread`, not over `rect` or the clipped area, so a part of a
// gradient gets the colours it has in the whole.
void PixelSurface::Fill(const SDL_Rect& rect, const TurnedShade& shade, const SDL_Rect& spread) {
    SDL_Rect area;
    if (!Intersect(rect, _clip, area)) {
        return;
    }
    // The shade at the centre of pixel `offset` of `extent` along its axis.
    const auto colourAt = [&shade](int offset, int extent) {
        // Measured at pixel centres: over four pixels t runs 0.125, 0.375, 0.625, 0.875. Pixels
        // beyond the spread take the nearer end colour.
        const float t = (static_cast<float>(offset) + 0.5f) / static_cast<float>(extent);
        return Premultiply(Pack(Blend(shade.start, shade.end, std::clamp(t, 0.0f, 1.0f))));
    };
    // Shaded left to right, every row has the same colours: worked out once.
    std::vector<Pixel> columns;
    if (shade.axis == TurnedShade::Axis::X) {
        columns.resize(static_cast<std::size_t>(area.w));
        for (int x = 0; x < area.w; ++x) {
            columns[static_cast<std::size_t>(x)] = colourAt(area.x + x - spread.x, spread.w);
        }
    }
    const Pixel flat = Premultiply(Pack(shade.start));
    for (int y = area.y; y < area.y + area.h; ++y) {
        Pixel* row = Row(y);
        const Pixel colour = shade.axis == TurnedShade::Axis::Y ? colourAt(y - spread.y, spread.h) : flat;
        ForVisible(y, area.x, area.x + area.w, [&](int from, int to) {
            if (shade.axis == TurnedShade::Axis::X) {
                // Entry 0 of the columns belongs to area.x, so the surface column is moved back by
                // that much.
                BlendRow(row + from, columns.data() + (from - area.x), to - from);
            } else {
                FillSolid(row + from, to - from, colour);
            }
        });
    }
}

// Maps surface pixels back into the image instead of image pixels forward, so a turned image has
// no holes and no pixel is painted twice.
void PixelSurface::DrawTurned(const Turn& turn, const SDL_FRect& part, const TurnedShade& shade,
                              const SurfacePicture* picture) {
    // Written as a negated comparison so that NaN sizes are turned away too; non-finite values
    // would make the conversions to int below undefined.
    if (!std::isfinite(turn.centreX) || !std::isfinite(turn.centreY) || !std::isfinite(turn.degrees) ||
        !(turn.width > 0.0f && turn.height > 0.0f && std::isfinite(turn.width * turn.height))) {
        return;
    }
    // The part that shows, in the image's own pixels.
    const float left = part.x * turn.width;
    // The part is given in fractions of the image: x 0.25 and w 0.5 of a width of 200 show columns
    // 50 to 150.
    const float right = (part.x + part.w) * turn.width;
    const float top = part.y * turn.height;
    const float bottom = (part.y + part.h) * turn.height;
    if (!(right > left && bottom > top)) {
        return;
    }
    const float radians = turn.degrees * std::numbers::pi_v<float> / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    const float halfWidth = turn.width / 2;
    const float halfHeight = turn.height / 2;
    float highest = turn.centreY;
    float lowest = turn.centreY;
    for (const auto& [u, v] : {std::pair{left, top}, {right, top}, {right, bottom}, {left, bottom}}) {
        // With y pointing down, taking the sine term away turns the image counter-clockwise. An
        // image 100 wide turned by 90 degrees reaches 50 above and 50 below its centre.
        const float y = turn.centreY - (u - halfWidth) * sine + (v - halfHeight) * cosine;
        highest = std::min(highest, y);
        lowest = std::max(lowest, y);
    }
    const auto clipLeft = static_cast<float>(_clip.x);
    const auto clipRight = static_cast<float>(_clip.x + _clip.w);
    const auto clipTop = static_cast<float>(_clip.y);
    const auto clipBottom = static_cast<float>(_clip.y + _clip.h);
    // Clamped as floats before the conversion, so coordinates far off the surface cannot overflow
    // an int. The spare row on either side takes up rounding; its pixels get no cover if the image
    // does not reach them.
    const auto firstRow = static_cast<int>(std::clamp(std::floor(highest) - 1.0f, clipTop, clipBottom));
    const auto endRow = static_cast<int>(std::clamp(std::ceil(lowest) + 1.0f, clipTop, clipBottom));

    const float pictureScaleX = picture != nullptr ? static_cast<float>(picture->Width()) / turn.width : 0.0f;
    const float pictureScaleY =
        picture != nullptr ? static_cast<float>(picture->Height()) / turn.height : 0.0f;
    const Tint flatTint(shade.start);
    const Pixel flat = Premultiply(Pack(shade.start));
    // Premultiplied, before the share of the pixel the image covers.
    const auto colourAt = [&](float u, float v) {
        if (shade.axis == TurnedShade::Axis::None) {
            return picture != nullptr ? flatTint.Apply(picture->Sample(u * pictureScaleX, v * pictureScaleY))
                                      : flat;
        }
        // The shade follows the image's own coordinates, so it turns along with the image.
        const float t = shade.axis == TurnedShade::Axis::X ? u / turn.width : v / turn.height;
        const SDL_Color colour = Blend(shade.start, shade.end, std::clamp(t, 0.0f, 1.0f));
        return picture != nullptr ? Tint(colour).Apply(picture->Sample(u * pictureScaleX, v * pictureScaleY))
                                  : Premultiply(Pack(colour));
    };
    for (int y = firstRow; y < endRow; ++y) {
        // Along a row the pixel centres' own coordinates grow by (cosine, sine) a pixel.
        const float offsetY = static_cast<float>(y) + 0.5f - turn.centreY;
        // The image coordinates of the pixel centre in column 0, by the inverse of the corner
        // formula above. Unturned, with centreX 50 and width 20, rowU is -39.5, so column 40 lies
        // at u = 0.5, the first pixel of the image.
        const float rowU = (0.5f - turn.centreX) * cosine - offsetY * sine + halfWidth;
        const float rowV = (0.5f - turn.centreX) * sine + offsetY * cosine + halfHeight;
        float from = clipLeft;
        float to = clipRight;
        // Goes one pixel past the edges because a pixel whose centre lies just outside may still
        // be partly covered.
        Narrow(rowU, cosine, left - 1.0f, right + 1.0f, from, to);
        Narrow(rowV, sine, top - 1.0f, bottom + 1.0f, from, to);
        if (from >= to) {
            continue;
        }
        // Only the few pixels its edges cross need their cover worked out.
        float wholeFrom = from;
        float wholeTo = to;
        // Half a pixel inside the edges the cover is full, so these pixels can skip the Overlap
        // work.
        Narrow(rowU, cosine, left + 0.5f, right - 0.5f, wholeFrom, wholeTo);
        Narrow(rowV, sine, top + 0.5f, bottom - 0.5f, wholeFrom, wholeTo);
        const auto first = static_cast<int>(std::ceil(from));
        const int end = std::min(_clip.x + _clip.w, static_cast<int>(std::floor(to)) + 1);
        // If no pixel is fully covered, both bounds become `end` and the first of the three
        // stretches below takes the whole row.
        const int wholeFirst =
            wholeFrom < wholeTo ? std::clamp(static_cast<int>(std::ceil(wholeFrom)), first, end) : end;
        // The clamps keep first <= wholeFirst <= wholeEnd <= end, so the three stretches meet
        // without a gap and no pixel is blended twice.
        const int wholeEnd = std::clamp(static_cast<int>(std::floor(wholeTo)) + 1, wholeFirst, end);
        Pixel* row = Row(y);
        const auto paint = [&](int paintFrom, int paintTo, bool whole) {
            if (whole && picture == nullptr && shade.axis == TurnedShade::Axis::None) {
                FillSolid(row + paintFrom, paintTo - paintFrom, flat);
                return;
            }
            for (int x = paintFrom; x < paintTo; ++x) {
                const float u = rowU + static_cast<float>(x) * cosine;
                const float v = rowV + static_cast<float>(x) * sine;
                if (whole) {
                    row[x] = Over(colourAt(u, v), row[x]);
                    continue;
                }
                // The covers along the two axes are multiplied: a corner pixel half inside on both
                // gets 0.25 * 255, rounded to 64.
                const auto cover = static_cast<std::uint32_t>(
                    std::lround(Overlap(u, left, right) * Overlap(v, top, bottom) * 255.0f));
                if (cover != 0) {
                    // The cover scales alpha and colours alike, so the colour stays premultiplied
                    // as Over needs.
                    row[x] = Over(Scale(colourAt(u, v), cover), row[x]);
                }
            }
        };
        ForVisible(y, first, wholeFirst, [&](int a, int b) { paint(a, b, false); });
        ForVisible(y, wholeFirst, wholeEnd, [&](int a, int b) { paint(a, b, true); });
        ForVisible(y, wholeEnd, end, [&](int a, int b) { paint(a, b, false); });
    }
}

SurfacePicture::SurfacePicture(const SDL_Surface& surface) : _width(surface.w), _height(surface.h) {
    _pixels.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height));
    _rowRuns.reserve(static_cast<std::size_t>(_height) + 1);
    for (int y = 0; y < _height; ++y) {
        const auto* straight =
            reinterpret_cast<const Pixel*>(static_cast<const std::uint8_t*>(surface.pixels) +
                                           static_cast<std::ptrdiff_t>(y) * surface.pitch);
        Pixel* row = _pixels.data() + static_cast<std::ptrdiff_t>(y) * _width;
        std::transform(straight, straight + _width, row, Premultiply);
        // An index is stored ahead of each row's runs and once more after the last row, so Draw
        // finds the end of a row's runs in the next entry.
        _rowRuns.push_back(_runs.size());
        const auto sameAs = [&](int from) {
            int end = from + 1;
            while (end < _width && row[end] == row[from]) {
                ++end;
            }
            return end;
        };
        for (int x = 0; x < _width;) {
            // Premultiplied clear pixels are 0 and are left out of the runs altogether.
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
            // Stops at a clear pixel, at the row's end or before a stretch long enough to be a
            // solid run. The check above has ruled out such a stretch at `start`, so at least one
            // pixel is taken.
            while (x < _width && row[x] != 0) {
                const int end = sameAs(x);
                if (end - x >= kShortestSolidRun) {
                    break;
                }
                // The pixels of one stretch are equal, so testing the first is enough.
                opaque = opaque && row[x] >> 24 == 0xFF;
                x = end;
            }
            _runs.push_back({opaque ? Run::Kind::VaryingOpaque : Run::Kind::Varying, start, x - start, 0});
        }
    }
    _rowRuns.push_back(_runs.size());
    FindOpaqueCore();
}

// Finds an opaque rectangle around the middle, not necessarily the largest: the middle row fixes
// its width, and rows are added above and below only while opaque across all of it. If the middle
// pixel is not opaque, _core is left alone.
void SurfacePicture::FindOpaqueCore() {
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

std::uint32_t SurfacePicture::Sample(float x, float y) const {
    // Pixel centres lie at halves, so taking off 0.5 puts them on whole numbers; the clamp repeats
    // the border pixels outwards. x = 3.25 gives 2.75: columns 2 and 3, with weight 192 of 256 for
    // column 3.
    const float across = std::clamp(x - 0.5f, 0.0f, static_cast<float>(_width - 1));
    const float down = std::clamp(y - 0.5f, 0.0f, static_cast<float>(_height - 1));
    const auto left = static_cast<int>(across);
    const auto top = static_cast<int>(down);
    // On the last column or row the neighbour is the pixel itself, which keeps the read inside the
    // picture.
    const int right = std::min(left + 1, _width - 1);
    const int bottom = std::min(top + 1, _height - 1);
    const auto weightX =
        static_cast<std::uint32_t>(std::lround((across - static_cast<float>(left)) * 256.0f));
    const auto weightY = static_cast<std::uint32_t>(std::lround((down - static_cast<float>(top)) * 256.0f));
    const auto at = [this](int column, int row) {
        return _pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(_width) +
                       static_cast<std::size_t>(column)];
    };
    // Blends along both rows first, then between them. Mixing premultiplied pixels keeps the
    // hidden colour of clear ones from bleeding into the edges.
    return Mix(Mix(at(left, top), at(right, top), weightX), Mix(at(left, bottom), at(right, bottom), weightX),
               weightY);
}

void SurfacePicture::Draw(PixelSurface& canvas, const SDL_Rect& source, SDL_Point at, SDL_Color color) const {
    SDL_Rect part;
    if (!Intersect(source, {0, 0, _width, _height}, part)) {
        return;
    }
    SDL_Rect area;
    // A source that starts before the picture's edge moves the target along: source.y = -3 makes
    // drawing begin at at.y + 3.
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
                // Turns the run's picture columns into canvas columns and keeps what is visible;
                // with source.x 10 and at.x 100, shiftX is -90 and a run starting at 15 begins at
                // canvas column 105.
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
                    // A solid run is tinted once, for its one colour, rather than pixel by pixel.
                    FillSolid(out, count, tinted ? tint.Apply(run->colour) : run->colour);
                    break;
                case Run::Kind::VaryingOpaque:
                    // Copying is right only without a tint; a tinted opaque run may have become
                    // translucent and falls through to blending.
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
