/*
 * Plays a list of draw commands in order onto an SDL renderer or, when given a canvas, mostly
 * straight into that surface's pixels. Paint clears if it has to, keeps a stack of clips and hands
 * commands to the image, text and line routines. Those look up a picture by file, shape or text,
 * make it on a miss, and then copy it, fill rectangles or send triangles to SDL. On a canvas both
 * SDL and the row loops write the same pixels, so SDL's queue is flushed before each direct draw
 * to keep the commands in order.
 */
#include "engine/render/SdlPainter.hpp"

#include "engine/Log.hpp"

#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::render {
namespace {

// The clamp comes before the cast because a Uint8 wraps: 1.2 would become 306 and end up as 50.
// Halves round away from zero, so 0.5 gives 128.
Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

SDL_Color ToSdl(Color color) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

namespace {

// Rounds the edges, not the size, so that rectangles sharing an edge still meet without a gap or
// an overlap. With x 10.4 and width 5.2 the edges are 10 and 16, hence a width of 6, and a
// neighbour starting at 15.6 begins at 16. Small rectangles can come out with no width or height,
// which callers test for.
SDL_Rect Snap(const Rect& rect) {
    const auto left = static_cast<int>(std::lround(rect.x));
    const auto top = static_cast<int>(std::lround(rect.y));
    return {left, top, static_cast<int>(std::lround(rect.x + rect.width)) - left,
            static_cast<int>(std::lround(rect.y + rect.height)) - top};
}

void SetDrawColor(SDL_Renderer* renderer, Color color) {
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
}

// The mods stay on the texture, and cached textures are shared between commands, so each draw has
// to set them again.
void SetTint(SDL_Texture* texture, Color color) {
    const SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
}

// The filled part of an image in unit coordinates (y down). Horizontal fills grow from
// the left, vertical ones from the bottom, radial ones clockwise from the top.
std::vector<Vector2> FillPolygon(FillMethod fill, float amount) {
    // The points go round in order and can be fanned from the first one, which is how DrawPolygon
    // cuts them into triangles.
    switch (fill) {
    case FillMethod::Horizontal:
        return {{0, 0}, {amount, 0}, {amount, 1}, {0, 1}};
    case FillMethod::Vertical:
        return {{0, 1 - amount}, {1, 1 - amount}, {1, 1}, {0, 1}};
    case FillMethod::Radial360:
        // A full turn falls through to the plain square, which takes two triangles where the fan
        // around the centre would take five.
        if (amount < 1.0f) {
            std::vector<Vector2> points{{0.5f, 0.5f}, {0.5f, 0.0f}};
            const Vector2 corners[] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
            // The hand passes the corners at 1/8, 3/8, 5/8 and 7/8 of a turn. An amount of 0.5
            // passes two, so the outline is centre, top, (1, 0), (1, 1) and then the end point
            // (0.5, 1).
            for (int i = 0; i < 4 && amount > 0.125f + 0.25f * static_cast<float>(i); ++i) {
                points.push_back(corners[i]);
            }
            const float angle = amount * 2.0f * std::numbers::pi_v<float>;
            const float dx = std::sin(angle);
            const float dy = -std::cos(angle);
            // Stretches the direction until its longer component is 0.5, which puts the point on
            // the square's edge: at 1/8 of a turn both components are about 0.707 and the point is
            // (1, 0). The longer component is never below that, so the division holds.
            const float reach = 0.5f / std::max(std::abs(dx), std::abs(dy));
            points.push_back({0.5f + dx * reach, 0.5f + dy * reach});
            return points;
        }
        [[fallthrough]];
    case FillMethod::None:
        break;
    }
    return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
}

// The smallest box in unit coordinates holding every point.
SDL_FRect Bounds(const std::vector<Vector2>& points) {
    // Starting inside out lets the first point set all four sides, which works only because the
    // points lie between 0 and 1. The list must not be empty, or the size would be -1.
    float left = 1.0f;
    float top = 1.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    for (const Vector2& point : points) {
        left = std::min(left, point.x);
        top = std::min(top, point.y);
        right = std::max(right, point.x);
        bottom = std::max(bottom, point.y);
    }
    return {left, top, right - left, bottom - top};
}

// Keeps the snapped edges exact for DrawPolygon: x 10 and width 5 give the centre 12.5, and going
// back by half the width lands on 10 again.
Turn Unturned(const SDL_Rect& rect) {
    const auto width = static_cast<float>(rect.w);
    const auto height = static_cast<float>(rect.h);
    return {static_cast<float>(rect.x) + width / 2, static_cast<float>(rect.y) + height / 2, width, height,
            0.0f};
}

// Procedural sprites other than a plain colour: rasterised, with their tint and gradient.
bool IsShape(const Sprite* sprite) {
    return sprite != nullptr && sprite->kind != Sprite::Kind::Solid && sprite->kind != Sprite::Kind::File;
}

bool FullyOpaque(const SDL_Surface& surface) {
    for (int y = 0; y < surface.h; ++y) {
        // The pitch counts bytes and may be more than four times the width, so the row is found in
        // bytes before the cast.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * surface.pitch);
        // The top byte is alpha only in ARGB8888, so the surface has to be converted before it
        // gets here.
        if (!std::all_of(row, row + surface.w, [](Uint32 pixel) { return pixel >> 24 == 0xFF; })) {
            return false;
        }
    }
    return true;
}

} // namespace

// The gradient's colours multiply the command's colour, alpha included: 0.5 over 0.5 leaves 0.25.
// The area is the whole unsnapped rectangle of the command, so a band or a partial fill shows its
// own share of one gradient instead of a squeezed copy.
SdlPainter::Shade SdlPainter::Shade::Of(const DrawCommand& command, Color color) {
    if (command.gradient == GradientDirection::None) {
        return {{color, color, GradientDirection::None}, command.rect};
    }
    const auto times = [color](Color factor) {
        return Color{color.r * factor.r, color.g * factor.g, color.b * factor.b, color.a * factor.a};
    };
    return {{times(command.gradientFrom), times(command.gradientTo), command.gradient}, command.rect};
}

// Takes a point before any turn, in the coordinates of the area. In a vertical gradient from y 100
// with height 50, a point at y 125 is halfway. Points outside take the nearer end's colour, and an
// area without extent takes the start colour.
SDL_Color SdlPainter::Shade::At(Vector2 point) const {
    if (blend.gradient == GradientDirection::None) {
        return ToSdl(blend.start);
    }
    const bool vertical = blend.gradient == GradientDirection::Vertical;
    const float extent = vertical ? area.height : area.width;
    const float offset = vertical ? point.y - area.y : point.x - area.x;
    return ToSdl(
        Color::Lerp(blend.start, blend.end, extent > 0.0f ? std::clamp(offset / extent, 0.0f, 1.0f) : 0.0f));
}

// The top-left corner is at 0 and the bottom-right at 1 on both axes, so the same two samples are
// the ends whichever way the gradient runs.
TurnedShade SdlPainter::Shade::Turned() const {
    const auto axis = blend.gradient == GradientDirection::Vertical     ? TurnedShade::Axis::Y
                      : blend.gradient == GradientDirection::Horizontal ? TurnedShade::Axis::X
                                                                        : TurnedShade::Axis::None;
    return {At({area.x, area.y}), At({area.x + area.width, area.y + area.height}), axis};
}

float SdlPainter::ReferenceScaleFor(int width) {
    return static_cast<float>(width) / kReferenceWidth;
}

// Renderer and canvas are borrowed and must outlive the painter, and the painter must stay at its
// address because the layouter's callback holds `this`. A canvas has to be the surface the
// renderer itself draws to, since lines and stretched pictures still go there through SDL.
SdlPainter::SdlPainter(SDL_Renderer* renderer, std::filesystem::path resourceRoot, SDL_Surface* canvas)
    : _renderer(renderer), _resourceRoot(std::move(resourceRoot)),
      _layouter(_fonts, [this](const std::string& name) -> std::optional<float> {
          // Measuring text can therefore load a file, through the same cache that drawing uses. A
          // picture that cannot be loaded has no aspect ratio to report.
          const Picture* picture = FilePicture(name);
          if (picture->texture == nullptr || picture->height == 0) {
              return std::nullopt;
          }
          return static_cast<float>(picture->width) / static_cast<float>(picture->height);
      }) {
    if (canvas != nullptr) {
        _canvas.emplace(*canvas);
    }
    SDL_RendererInfo info{};
    // If the renderer cannot be queried it counts as not software, and MakePicture then makes
    // static textures.
    _softwareTextures =
        SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlPainter::SetReferenceScale(float scale) {
    _scale = scale;
}

Vector2 SdlPainter::Measure(const std::vector<TextRun>& runs, float maxWidth, bool wrap) const {
    return _layouter.Layout(runs, maxWidth, wrap).size;
}

std::vector<TextBox> SdlPainter::Boxes(const std::vector<TextRun>& runs, Vector2 size, TextAlign align,
                                       bool wrap) const {
    std::vector<TextBox> boxes;
    // The same placing as in DrawText, but in a box at the origin, so the results are relative to
    // the text's own top-left corner. Sizes are taken as given, without the rounding to scale
    // steps.
    TextLayouter::ForEachPlaced(_layouter.Layout(runs, size.x, wrap), Rect{0, 0, size.x, size.y}, align,
                                [&boxes](const TextPiece& piece, const Rect& box) {
                                    boxes.push_back({piece.run, box});
                                });
    return boxes;
}

void SdlPainter::Paint(const DrawList& list, Color clearColor) {
    _clips.clear();
    SDL_RenderSetClipRect(_renderer, nullptr);
    // Untextured geometry blends by the renderer's draw mode, which starts out as none
    // (and stays so on a canvas, where fills never go through SDL).
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    if (_canvas) {
        _canvas->SetClip(nullptr);
    }
    // Screens usually start with a full-screen opaque background, which makes clearing
    // (a pass over every pixel) pointless.
    SDL_Rect whole{0, 0, 0, 0};
    SDL_GetRendererOutputSize(_renderer, &whole.w, &whole.h);
    // This may load or rasterise the first picture; it stays cached, so drawing it a moment later
    // finds it ready.
    const auto background = list.Commands().empty() ? std::nullopt : OpaqueArea(list.Commands().front());
    SDL_Rect covered{0, 0, 0, 0};
    // Cut to the output first, because a background may reach beyond it: one from (-10, -10) to
    // (1290, 730) still covers 1280 x 720 exactly and saves the clear. A background that leaves
    // even one row open does not.
    if (!background || SDL_IntersectRect(&*background, &whole, &covered) == SDL_FALSE ||
        !SDL_RectEquals(&covered, &whole)) {
        if (PixelSurface* canvas = DirectSurface()) {
            canvas->Clear(ToSdl(clearColor));
        } else {
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            SetDrawColor(_renderer, clearColor);
            SDL_RenderClear(_renderer);
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        }
    }

    const auto& commands = list.Commands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& command = commands[i];
        // An empty clip is kept on the stack but not passed to SDL or the canvas, which still hold
        // the one before it. Drawing under it must be skipped here, while pushes and pops still
        // run to keep the stack paired.
        const bool clippedAway = !_clips.empty() && (_clips.back().w <= 0 || _clips.back().h <= 0);
        switch (command.kind) {
        case DrawCommand::Kind::PushClip:
            PushClip(command.rect);
            break;
        case DrawCommand::Kind::PopClip:
            PopClip();
            break;
        case DrawCommand::Kind::Image:
            if (!clippedAway) {
                // A clip change would itself be the next command, so a next image is drawn under
                // the same clip as this one and covers what it promises to cover.
                DrawImage(command, i + 1 < commands.size() ? &commands[i + 1] : nullptr);
            }
            break;
        case DrawCommand::Kind::Text:
            if (!clippedAway) {
                DrawText(command);
            }
            break;
        case DrawCommand::Kind::Line:
            if (!clippedAway) {
                DrawLine(command);
            }
            break;
        }
    }
    // Pushes that were not matched by pops must not leave the renderer or the canvas limited after
    // the list.
    if (!_clips.empty()) {
        _clips.clear();
        SDL_RenderSetClipRect(_renderer, nullptr);
        if (_canvas) {
            _canvas->SetClip(nullptr);
        }
    }
    _shapes.EndFrame();
    _texts.EndFrame();
}

// Gives a rectangle that the command will cover with opaque pixels, or nothing if that cannot be
// promised. It may be smaller than the truth but not larger: pixels in it are neither cleared nor
// drawn by the image before. Its tests have to follow the choices DrawImage makes.
std::optional<SDL_Rect> SdlPainter::OpaqueArea(const DrawCommand& command) {
    const SDL_Rect target = Snap(command.rect);
    const Sprite* sprite = command.sprite.get();
    // A shape bakes its gradient into its picture, so the alpha shows up in the pixels examined
    // below. Over anything else a gradient could bring in transparency that nothing here looks at,
    // so it is refused.
    if (command.kind != DrawCommand::Kind::Image || command.color.a < 1.0f ||
        command.fill != FillMethod::None ||
        (command.gradient != GradientDirection::None && !IsShape(sprite)) ||
        std::fmod(command.rotationDegrees, 360.0f) != 0.0f || target.w <= 0 || target.h <= 0) {
        return std::nullopt;
    }
    if (sprite == nullptr || sprite->kind == Sprite::Kind::Solid) {
        return target;
    }
    if (IsCanvasGradient(command)) {
        return sprite->top.a >= 1.0f && sprite->bottom.a >= 1.0f ? std::optional(target) : std::nullopt;
    }
    // The rows between the corners are filled from edge to edge. A panel 100 high with corners of
    // 12 covers the 76 rows from 12 down.
    if (const std::optional<int> corner = PanelCorner(command, target)) {
        return SDL_Rect{target.x, target.y + *corner, target.w, target.h - 2 * *corner};
    }
    // Size, shade and unit scale must match those in DrawImage, so that both ask for the same
    // cached picture and it is rasterised once.
    const SDL_Point size = ShapeSize(command, target);
    const Picture* picture = sprite->kind == Sprite::Kind::File
                                 ? FilePicture(sprite->path)
                                 : ShapePicture(*sprite, size.x, size.y,
                                                Shade::Of(command, command.color).blend, UnitScale(command));
    if (picture == nullptr || picture->texture == nullptr) {
        return std::nullopt;
    }
    if (picture->opaque) {
        return target;
    }
    // The core is measured in picture pixels, so it fits the target only when the picture is drawn
    // unscaled.
    if (!picture->onSurface || picture->width != target.w || picture->height != target.h) {
        return std::nullopt;
    }
    SDL_Rect core = picture->onSurface->OpaqueCore();
    core.x += target.x;
    core.y += target.y;
    return core;
}

// Picks the cheapest route for the command: panels in pieces, turned, radial or shaded images as
// geometry, and the rest as a filled or copied rectangle. `next` may be null and serves only to
// leave out pixels it will cover.
void SdlPainter::DrawImage(const DrawCommand& command, const DrawCommand* next) {
    const float amount = command.fill == FillMethod::None ? 1.0f : std::clamp(command.fillAmount, 0.0f, 1.0f);
    SDL_Rect target = Snap(command.rect);
    if (command.color.a <= 0.0f || amount <= 0.0f || target.w <= 0 || target.h <= 0) {
        return;
    }
    // Whole turns count as none, so an image at 360 degrees keeps the cheaper upright route.
    const bool turned = std::fmod(command.rotationDegrees, 360.0f) != 0.0f;
    const Sprite* sprite = command.sprite.get();
    // Shapes bake their gradient into their picture and a canvas shades a plain colour
    // row by row; gradients over file pictures, and over plain colours on the window, are
    // shaded geometry.
    const bool solid = sprite == nullptr || sprite->kind == Sprite::Kind::Solid;
    const bool shadedGeometry =
        command.gradient != GradientDirection::None && !IsShape(sprite) && !(solid && _canvas);
    const bool geometry = turned || command.fill == FillMethod::Radial360 || shadedGeometry;
    Shade shade = Shade::Of(command, command.color);
    const Picture* picture = nullptr; // stays null for a solid colour
    Color tint = command.color;       // what is left to apply when drawing the picture
    if (IsCanvasGradient(command)) {
        shade = GradientShade(command);
    } else if (const std::optional<int> corner = PanelCorner(command, target)) {
        DrawPanel(command, target, *corner, shade);
        return;
    } else if (sprite != nullptr && sprite->kind == Sprite::Kind::File) {
        picture = FilePicture(sprite->path);
        if (picture->texture == nullptr) {
            DrawPlaceholder(target, command.color);
            return;
        }
    } else if (IsShape(sprite)) {
        // Colour must be applied exactly once. For geometry the shape is rasterised in the default
        // shade at the target's size and `shade` colours it while drawing; otherwise the shade is
        // baked into the pixels and the remaining tint is white.
        const SDL_Point size = geometry ? SDL_Point{target.w, target.h} : ShapeSize(command, target);
        picture =
            ShapePicture(*sprite, size.x, size.y, geometry ? ShapeShade{} : shade.blend, UnitScale(command));
        if (picture == nullptr) {
            return;
        }
        tint = geometry ? command.color : Color::White();
    }
    SDL_Texture* texture = picture != nullptr ? picture->texture.get() : nullptr;

    if (geometry) {
        const std::vector<Vector2> shown = FillPolygon(command.fill, amount);
        Turn turn = Unturned(target);
        if (turned) {
            // About the centre the command gives: snapping the corners before the turn would
            // shift a long image along its own axes. Its size stays whole, like its picture's.
            const Vector2 centre = command.rect.Center();
            turn = {centre.x, centre.y, turn.width, turn.height, command.rotationDegrees};
        }
        // DrawTurned can limit an image only to a box, so a radial fill, whose outline is a wedge,
        // goes to SDL as triangles. So does a picture that has no copy for the canvas.
        PixelSurface* canvas =
            turned && command.fill != FillMethod::Radial360 && (picture == nullptr || picture->onSurface)
                ? DirectSurface()
                : nullptr;
        if (canvas != nullptr) {
            canvas->DrawTurned(turn, Bounds(shown), shade.Turned(),
                               picture != nullptr ? &*picture->onSurface : nullptr);
        } else {
            DrawPolygon(shown, turn, texture, shade);
        }
        return;
    }
    SDL_Rect source{0, 0, picture != nullptr ? picture->width : 0, picture != nullptr ? picture->height : 0};
    // Target and source are cut by the same fraction, so the picture is cropped and not squeezed.
    // When both start at the same size they also round alike, 101 at a half giving 51 twice, and
    // the copy stays unscaled.
    if (command.fill == FillMethod::Horizontal) {
        target.w = static_cast<int>(std::lround(static_cast<float>(target.w) * amount));
        source.w = static_cast<int>(std::lround(static_cast<float>(source.w) * amount));
    } else if (command.fill == FillMethod::Vertical) {
        // A vertical fill keeps the bottom, so both rectangles move down by what is cut off the
        // top.
        const auto height = static_cast<int>(std::lround(static_cast<float>(target.h) * amount));
        target.y += target.h - height;
        target.h = height;
        const auto sourceHeight = static_cast<int>(std::lround(static_cast<float>(source.h) * amount));
        source.y = source.h - sourceHeight;
        source.h = sourceHeight;
    }
    if (target.w <= 0 || target.h <= 0) {
        return;
    }
    if (texture == nullptr) {
        // The rectangle may be cut by a fill, but the shade still spans the whole command, so a
        // half-filled gradient shows half of its colours.
        FillRect(target, shade);
        return;
    }
    if (source.w <= 0 || source.h <= 0) {
        return;
    }
    const int c = picture->corner;
    const bool stretched = picture->width != target.w || picture->height != target.h;
    // A corner size is set only for opaque rounded rectangles without a canvas, and the bands
    // below assume picture and target pixels match one to one. Everything else is copied in one
    // piece.
    if (command.fill != FillMethod::None || c == 0 || stretched) {
        // A block's shadow is mostly under the block itself, which comes next: on a
        // canvas, what the next image paints over opaquely is not drawn at all.
        const auto hidden = _canvas && next != nullptr ? OpaqueArea(*next) : std::nullopt;
        // `picture` is still in use while OpaqueArea may add another shape to the cache, so adding
        // must leave existing entries in place. The hidden area is lifted straight after the copy,
        // or later draws would lose those pixels too.
        if (hidden) {
            _canvas->Hide(&*hidden);
        }
        CopyPicture(*picture, source, target, tint);
        if (hidden) {
            _canvas->Hide(nullptr);
        }
        return;
    }
    // Blending costs several times a copy per pixel in software, so only the corners blend.
    const int w = target.w;
    const int h = target.h;
    // Bands and corners cover each pixel once. For 100 x 60 with corners of 8 the bands are 84 x
    // 60, 8 x 44 and 8 x 44, and with four 8 x 8 corners that makes 6000 pixels, the whole area.
    const SDL_Rect bands[] = {{c, 0, w - 2 * c, h}, {0, c, c, h - 2 * c}, {w - c, c, c, h - 2 * c}};
    for (const SDL_Rect& band : bands) {
        CopyPicture(*picture, band, {target.x + band.x, target.y + band.y, band.w, band.h}, tint, true);
    }
    for (const auto& [x, y] : {std::pair{0, 0}, {w - c, 0}, {0, h - c}, {w - c, h - c}}) {
        CopyPicture(*picture, {x, y, c, c}, {target.x + x, target.y + y, c, c}, tint);
    }
}

void SdlPainter::FillRect(const SDL_Rect& rect, const Shade& shade) {
    if (PixelSurface* canvas = DirectSurface()) {
        canvas->Fill(rect, shade.Turned(), Snap(shade.area));
        return;
    }
    // Without a canvas only single colours arrive here, because DrawImage sends gradients over
    // plain colours through geometry.
    const Color color = shade.blend.start;
    // An opaque fill needs no blending, which is far cheaper in software.
    SDL_SetRenderDrawBlendMode(_renderer, color.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SetDrawColor(_renderer, color);
    SDL_RenderFillRect(_renderer, &rect);
    // Lines and untextured polygons rely on blending being on, so it is put back after every fill.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

PixelSurface* SdlPainter::DirectSurface() {
    if (!_canvas) {
        return nullptr;
    }
    // SDL queues its draws. Without the flush, a line issued earlier could reach the surface after
    // the pixels written directly and end up on top. Ask for the surface anew before each direct
    // draw instead of keeping the pointer across SDL calls.
    SDL_RenderFlush(_renderer);
    return &*_canvas;
}

void SdlPainter::CopyPicture(const Picture& picture, const SDL_Rect& source, const SDL_Rect& target,
                             Color color, bool opaqueSource) {
    // The row loops do not scale, so only copies of equal size take this route; a stretched
    // picture goes through its texture even on a canvas.
    if (picture.onSurface && source.w == target.w && source.h == target.h) {
        picture.onSurface->Draw(*DirectSurface(), source, {target.x, target.y}, ToSdl(color));
        return;
    }
    SDL_Texture* texture = picture.texture.get();
    // `opaqueSource` is the caller's word that this part is opaque although the picture as a whole
    // is not, as with the middle of a rounded rectangle. A tint with alpha below 1 needs blending
    // in either case.
    const bool opaque = (opaqueSource || picture.opaque) && color.a >= 1.0f;
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SetTint(texture, color);
    SDL_RenderCopy(_renderer, texture, &source, &target);
}

// The unit points serve twice, as places in the image and as texture coordinates. Colours are
// taken before the turn, so a gradient turns along with its image.
void SdlPainter::DrawPolygon(const std::vector<Vector2>& unit, const Turn& turn, SDL_Texture* texture,
                             const Shade& shade) {
    const float angle = turn.degrees * std::numbers::pi_v<float> / 180.0f;
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    // At 90 degrees the middle of the right edge of an image 20 wide has dx 10 and dy 0, and lands
    // 10 above the centre.
    const auto vertex = [&](Vector2 p) {
        const float dx = (p.x - 0.5f) * turn.width;
        const float dy = (p.y - 0.5f) * turn.height;
        // Counter-clockwise on screen, with y pointing down.
        return SDL_Vertex{{turn.centreX + dx * cosine + dy * sine, turn.centreY - dx * sine + dy * cosine},
                          shade.At({turn.centreX + dx, turn.centreY + dy}),
                          {p.x, p.y}};
    };
    _vertices.clear();
    // A fan from the first point: n points give n - 2 triangles, and fewer than three give none. A
    // radial fill puts its centre first for this reason.
    for (std::size_t i = 1; i + 1 < unit.size(); ++i) {
        _vertices.push_back(vertex(unit[0]));
        _vertices.push_back(vertex(unit[i]));
        _vertices.push_back(vertex(unit[i + 1]));
    }
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SetTint(texture, Color::White()); // the vertex colour tints geometry
    }
    SDL_RenderGeometry(_renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()), nullptr, 0);
}

void SdlPainter::DrawText(const DrawCommand& command) {
    if (command.runs.empty() || command.color.a <= 0.0f) {
        return;
    }
    // QuantisedRuns keeps the number and order of the runs, so a piece's run index fits the
    // command's own runs too, from which the colours are read.
    const TextLayout& layout = _layouter.Layout(QuantisedRuns(command), command.rect.width, command.wrap);
    TextLayouter::ForEachPlaced(
        layout, command.rect, command.align, [&](const TextPiece& piece, const Rect& box) {
            const Color color = command.runs[piece.run].color;
            // For a picture piece the text is the name of the file, and the picture is stretched
            // to the box the layouter gave it.
            if (piece.picture) {
                const Picture* picture = FilePicture(piece.text);
                const SDL_Rect target = Snap(box);
                if (picture->texture == nullptr) {
                    DrawPlaceholder(target, color);
                } else {
                    CopyPicture(*picture, {0, 0, picture->width, picture->height}, target, color);
                }
                return;
            }
            const Picture* picture = TextPicture(piece);
            if (picture == nullptr) {
                return;
            }
            // Only the position is rounded. The size stays the picture's own, so glyphs are not
            // resampled and a canvas can take the direct route.
            const SDL_Rect target{static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)),
                                  picture->width, picture->height};
            // The shade spans the command's rectangle, so one gradient runs through the whole text
            // instead of starting again in each piece.
            if (command.gradient != GradientDirection::None) {
                DrawPolygon(FillPolygon(FillMethod::None, 1.0f), Unturned(target), picture->texture.get(),
                            Shade::Of(command, color));
                return;
            }
            CopyPicture(*picture, {0, 0, picture->width, picture->height}, target, color);
        });
}

void SdlPainter::DrawLine(const DrawCommand& command) {
    const Vector2 along = command.to - command.from;
    const float length = along.Magnitude();
    if (length <= 0.0f || command.width <= 0.0f || command.color.a <= 0.0f) {
        return;
    }
    // A vector across the line, half its width long. From (0, 0) to (10, 0) with width 4 it is (0,
    // 2), so the corners lie 2 above and 2 below. The check on the length has already ruled out
    // dividing by zero.
    const Vector2 side = Vector2{-along.y, along.x} * (command.width / 2 / length);
    const SDL_Color tint = ToSdl(command.color);
    const auto vertex = [&](Vector2 p) { return SDL_Vertex{{p.x, p.y}, tint, {0, 0}}; };
    const SDL_Vertex corners[] = {vertex(command.from + side), vertex(command.to + side),
                                  vertex(command.to - side), vertex(command.from - side)};
    const int indices[] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, nullptr, corners, 4, indices, 6);
}

void SdlPainter::PushClip(const Rect& rect) {
    SDL_Rect clip = Snap(rect);
    // A nested clip can only narrow the one around it: 50 to 150 inside 0 to 100 leaves 50 to 100.
    // Without overlap it becomes empty, and so does everything nested in it.
    if (!_clips.empty() && SDL_IntersectRect(&_clips.back(), &clip, &clip) == SDL_FALSE) {
        clip = {0, 0, 0, 0};
    }
    // Pushed even when empty, so that the matching pop removes this entry and not the outer one.
    _clips.push_back(clip);
    if (clip.w > 0 && clip.h > 0) {
        SDL_RenderSetClipRect(_renderer, &clip);
        if (_canvas) {
            _canvas->SetClip(&clip);
        }
    }
}

void SdlPainter::PopClip() {
    // A pop without a push is ignored.
    if (_clips.empty()) {
        return;
    }
    _clips.pop_back();
    const SDL_Rect* clip = _clips.empty() ? nullptr : &_clips.back();
    // If the outer clip is empty as well there is nothing to restore, since Paint draws nothing
    // under it.
    if (clip == nullptr || (clip->w > 0 && clip->h > 0)) {
        SDL_RenderSetClipRect(_renderer, clip);
        if (_canvas) {
            _canvas->SetClip(clip);
        }
    }
}

void SdlPainter::DrawPlaceholder(const SDL_Rect& rect, Color color) {
    SetDrawColor(_renderer, color);
    SDL_RenderDrawRect(_renderer, &rect);
    // Both ends of an SDL line are drawn, hence the - 1: with x 10 and width 5 the last column is
    // 14.
    SDL_RenderDrawLine(_renderer, rect.x, rect.y, rect.x + rect.w - 1, rect.y + rect.h - 1);
}

SdlPainter::Picture SdlPainter::MakePicture(SDL_Surface* surface) const {
    // Streaming, not static, on the software renderer: it run-length encodes static
    // textures and encodes them again whenever their tint changes, which costs a pass
    // over the whole picture for every draw.
    SurfacePtr converted;
    // The texture, the opacity check and the canvas copy all read ARGB8888. The caller keeps its
    // own surface; a converted one lives only until this method returns, after its pixels have
    // been copied.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!converted) {
            return {};
        }
        surface = converted.get();
    }
    Picture picture;
    picture.texture.reset(SDL_CreateTexture(
        _renderer, SDL_PIXELFORMAT_ARGB8888,
        _softwareTextures ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, surface->w, surface->h));
    // Failure gives a picture without a texture, which is what callers test for.
    if (!picture.texture ||
        SDL_UpdateTexture(picture.texture.get(), nullptr, surface->pixels, surface->pitch) != 0) {
        return {};
    }
    SDL_SetTextureBlendMode(picture.texture.get(), SDL_BLENDMODE_BLEND);
    picture.width = surface->w;
    picture.height = surface->h;
    picture.opaque = FullyOpaque(*surface);
    if (_canvas) {
        picture.onSurface.emplace(*surface);
    }
    return picture;
}

// Each row of such a gradient has one colour, so the canvas can fill it without a picture.
// Horizontal and vertical fills only cut the rectangle and are allowed; a turn, a radial fill or a
// second gradient is not.
bool SdlPainter::IsCanvasGradient(const DrawCommand& command) const {
    const Sprite* sprite = command.sprite.get();
    return _canvas && sprite != nullptr && sprite->kind == Sprite::Kind::VerticalGradient &&
           command.gradient == GradientDirection::None && command.fill != FillMethod::Radial360 &&
           std::fmod(command.rotationDegrees, 360.0f) == 0.0f;
}

std::optional<int> SdlPainter::PanelCorner(const DrawCommand& command, const SDL_Rect& target) const {
    const Sprite* sprite = command.sprite.get();
    if (!_canvas || sprite == nullptr || sprite->kind != Sprite::Kind::RoundedRect ||
        command.gradient != GradientDirection::None || command.fill != FillMethod::None ||
        std::fmod(command.rotationDegrees, 360.0f) != 0.0f) {
        return std::nullopt;
    }
    const SDL_Point size = ShapeSize(command, target);
    const float radius = sprite->cornerRadius * UnitScale(command);
    // Rounded up so that the whole curve lies inside the corner squares: a radius of 12.5 gives
    // 13. The radius is first limited to half of each side, so 60 on a 300 x 80 panel becomes 40,
    // and the test below then refuses it because no rows are left between the corners.
    const int corner = static_cast<int>(std::ceil(std::min({radius, target.w / 2.0f, target.h / 2.0f})));
    // Small shapes are cheaper as one picture; a scaled one is stretched whole.
    if (size.x != target.w || size.y != target.h || corner <= 0 || target.w * target.h < kPanelArea ||
        2 * corner >= target.w || 2 * corner >= target.h) {
        return std::nullopt;
    }
    return corner;
}

void SdlPainter::DrawPanel(const DrawCommand& command, const SDL_Rect& target, int corner,
                           const Shade& shade) {
    // The corners are the quarters of a rounded square twice their size: the same
    // outline, anti-aliased alike, for a small fraction of the pixels.
    const Picture* corners =
        ShapePicture(*command.sprite, 2 * corner, 2 * corner, shade.blend, UnitScale(command));
    if (corners == nullptr) {
        return;
    }
    const int c = corner;
    const int w = target.w;
    const int h = target.h;
    // Each pair picks a quarter of the square and moves it to the matching corner of the panel.
    // The shade is already baked in, so the tint is white.
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
        CopyPicture(*corners, {x * c, y * c, c, c}, {target.x + x * (w - c), target.y + y * (h - c), c, c},
                    Color::White());
    }
    // The bands meet the corners and each other without overlapping, because a translucent panel
    // would show any pixel blended twice as a darker or denser seam.
    for (const SDL_Rect& band :
         {SDL_Rect{target.x + c, target.y, w - 2 * c, c}, SDL_Rect{target.x, target.y + c, w, h - 2 * c},
          SDL_Rect{target.x + c, target.y + h - c, w - 2 * c, c}}) {
        FillRect(band, shade);
    }
}

// Valid only after IsCanvasGradient has agreed, which ensures that there is a sprite and that the
// command brings no gradient of its own.
SdlPainter::Shade SdlPainter::GradientShade(const DrawCommand& command) {
    const auto times = [&command](Color factor) {
        const Color c = command.color;
        return Color{c.r * factor.r, c.g * factor.g, c.b * factor.b, c.a * factor.a};
    };
    return {{times(command.sprite->top), times(command.sprite->bottom), GradientDirection::Vertical},
            command.rect};
}

float SdlPainter::UnitScale(const DrawCommand& command) const {
    return command.pixelsPerUnit > 0.0f ? command.pixelsPerUnit : _scale;
}

std::optional<float> SdlPainter::QuantisedScale(float scale) {
    // Written as a negation so that NaN is refused along with zero and negative scales. Nothing
    // returned means that sizes are used as they are.
    if (!(scale > 0.0f) || std::abs(scale - 1.0f) < 1e-3f) {
        return std::nullopt;
    }
    // Rounds up to the next step, so that a shape is shrunk slightly rather than enlarged and
    // nearby scales share one picture. With ten steps, 1.23 would become 1.3. The small
    // subtraction keeps a scale that float error puts just above a step from jumping to the next.
    return std::ceil(scale * kScaleSteps - 1e-3f) / kScaleSteps;
}

SDL_Point SdlPainter::ShapeSize(const DrawCommand& command, const SDL_Rect& target) {
    // From the length at rest in whole pixels, so that every size in a step rounds alike.
    const auto quantised = [](int snapped, float length, float scale) {
        const std::optional<float> step = QuantisedScale(scale);
        if (!step) {
            return snapped;
        }
        // With ten steps, a length of 123 at scale 1.23 rests at 100 and is rasterised at 130,
        // then drawn into 123 pixels. The result is at least one pixel.
        const auto rest = static_cast<float>(std::lround(length / scale));
        return std::max(1, static_cast<int>(std::lround(rest * *step)));
    };
    return {quantised(target.w, command.rect.width, command.scale.x),
            quantised(target.h, command.rect.height, command.scale.y)};
}

const std::vector<TextRun>& SdlPainter::QuantisedRuns(const DrawCommand& command) {
    const std::optional<float> step = QuantisedScale(command.scale.y);
    if (!step) {
        return command.runs;
    }
    // The result is either the command's own list or this shared one, which the next call
    // overwrites, so it must be used before then. Only the vertical scale affects text.
    _scaledRuns = command.runs;
    for (TextRun& run : _scaledRuns) {
        run.size = std::round(run.size / command.scale.y) * *step;
    }
    return _scaledRuns;
}

std::size_t SdlPainter::BytesOf(const Picture& picture) const {
    // The texture takes four bytes per pixel and the canvas copy as many again: 100 x 50 counts as
    // 20000 bytes, or 40000 with a canvas.
    const std::size_t copies = 1 + (picture.onSurface ? 1 : 0);
    return static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4 * copies;
}

const SdlPainter::Picture* SdlPainter::ShapePicture(const Sprite& sprite, int width, int height,
                                                    const ShapeShade& shade, float unitScale) {
    const float radius = sprite.cornerRadius * unitScale;
    const auto packed = [](Color color) {
        const SDL_Color c = ToSdl(color);
        return std::to_string(static_cast<Uint32>(c.r) << 24 | static_cast<Uint32>(c.g) << 16 |
                              static_cast<Uint32>(c.b) << 8 | c.a);
    };
    // The key must name everything that changes the pixels, or one shape would be drawn with
    // another's picture. The radius counts in quarter pixels, so 8.05 and 8.1 both give 32 and
    // share a picture.
    std::string key = sprite.Key() + '@' + std::to_string(width) + 'x' + std::to_string(height) + 'r' +
                      std::to_string(std::lround(radius * 4)) + '#' + packed(shade.start);
    if (shade.gradient != GradientDirection::None) {
        key += shade.gradient == GradientDirection::Vertical ? 'v' : 'h';
        key += packed(shade.end);
    }
    if (const Picture* cached = _shapes.Find(key)) {
        return cached;
    }
    const SurfacePtr surface = SpriteRasterizer::Rasterize(sprite, width, height, radius, shade);
    Picture picture = surface ? MakePicture(surface.get()) : Picture{};
    // A failure is not cached, so the next draw of this shape tries again.
    if (!picture.texture) {
        return nullptr;
    }
    if (sprite.kind == Sprite::Kind::RoundedRect && !_canvas) {
        const int corner = static_cast<int>(std::ceil(std::min({radius, width / 2.0f, height / 2.0f})));
        // DrawImage copies the middle without blending when a corner size is set, so both ends of
        // the shade must be opaque. Zero tells it to draw the picture in one piece.
        const bool opaque = ToSdl(shade.start).a == 255 &&
                            (shade.gradient == GradientDirection::None || ToSdl(shade.end).a == 255);
        picture.corner = opaque && 2 * corner < width && 2 * corner < height ? corner : 0;
    }
    // Counted before the picture is moved into the cache.
    const std::size_t bytes = BytesOf(picture);
    return &_shapes.Insert(key, std::move(picture), bytes);
}

// Does not return null: a file that cannot be loaded gets an entry without a texture, so it is
// read and reported once and callers must check the texture.
const SdlPainter::Picture* SdlPainter::FilePicture(const std::string& path) const {
    if (const auto found = _files.find(path); found != _files.end()) {
        return &found->second;
    }
    std::filesystem::path file = _resourceRoot / path;
    std::error_code error;
    // A name without an extension is tried as it stands and then as a PNG, so "icons/heart" can
    // find "icons/heart.png". With the error code, exists() reports trouble as a missing file
    // instead of throwing.
    if (!file.has_extension() && !std::filesystem::exists(file, error)) {
        file += ".png";
    }
    Picture picture;
    if (const SurfacePtr surface{IMG_Load(file.c_str())}) {
        picture = MakePicture(surface.get());
    }
    if (!picture.texture) {
        LogMessage(LogSeverity::Warning, "cannot load sprite " + file.string() + ": " + IMG_GetError());
    }
    return &_files.emplace(path, std::move(picture)).first->second;
}

const SdlPainter::Picture* SdlPainter::TextPicture(const TextPiece& piece) {
    // The letter ends the digits of the size, so a text that starts with a digit cannot be
    // mistaken for part of it. Colour is left out because the glyphs are rendered white and tinted
    // when drawn.
    std::string key = std::to_string(piece.pixelSize);
    key += piece.bold ? 'b' : 'r';
    key += piece.text;
    if (const Picture* cached = _texts.Find(key)) {
        // An entry without a texture records an earlier failure, which is not tried again while
        // the entry is cached.
        return cached->texture ? cached : nullptr;
    }
    Picture picture;
    if (TTF_Font* font = _fonts.Get(piece.bold, piece.pixelSize)) {
        if (const SurfacePtr surface{
                TTF_RenderUTF8_Blended(font, piece.text.c_str(), SDL_Color{255, 255, 255, 255})}) {
            picture = MakePicture(surface.get());
        }
    }
    const std::size_t bytes = BytesOf(picture);
    const Picture& stored = _texts.Insert(key, std::move(picture), bytes);
    return stored.texture ? &stored : nullptr;
}

} // namespace engine::render
