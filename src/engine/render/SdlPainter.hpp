#pragma once

#include "engine/render/DrawList.hpp"
#include "engine/render/FontLibrary.hpp"
#include "engine/render/FrameCache.hpp"
#include "engine/render/PixelSurface.hpp"
#include "engine/render/SdlHandles.hpp"
#include "engine/render/SpriteRasterizer.hpp"
#include "engine/render/TextLayouter.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::render {

SDL_Color ToSdl(Color color);

// Draws draw lists with an SDL renderer; both the window and the off-screen target use
// it. Procedural sprites are rasterised once per size and shade (their tint and
// gradient baked in), file sprites once per file, text once per (face, size, string);
// everything is snapped to whole pixels so cached pictures are copied 1:1. Rotated and
// radially filled images go through triangle geometry, and so do gradients over file
// pictures and text (and over plain colours on the window); everything else goes
// through plain copies. Given the surface the renderer draws into, unscaled copies and
// fills (shaded ones too) bypass SDL and go straight onto it, and so do rotated images
// (but for radial fills), anti-aliased like the shapes.
class SdlPainter : public ITextMeasurer {
public:
    // Corner radii are given in units of the canvas that draws them, and an image's
    // command says how many pixels a unit covers. Commands that do not say are drawn at
    // the reference scale: by default the target's width over the 1080 reference width,
    // the way a root canvas scales unless told otherwise. (Text sizes arrive in screen
    // pixels already.)
    static constexpr float kReferenceWidth = 1080.0f;
    // Picture memory, in bytes of pixels (every copy counted: the texture, the canvas's
    // own, a CPU copy a streaming texture keeps). Pictures drawn in the current frame
    // stay even over budget; the least recently drawn go first.
    static constexpr std::size_t kShapeBudget = 8u << 20;
    static constexpr std::size_t kTextBudget = 2u << 20;
    // Scaled shapes and texts are made at whole sixteenths of their size at rest.
    static constexpr float kScaleSteps = 16.0f;
    static float ReferenceScaleFor(int width);

    // `canvas`: the ARGB8888 surface `renderer` draws into, when it is a software renderer.
    SdlPainter(SDL_Renderer* renderer, std::filesystem::path resourceRoot, SDL_Surface* canvas = nullptr);

    void SetReferenceScale(float scale);
    float ReferenceScale() const { return _scale; }

    // Clears the renderer's current target and draws the list onto it.
    void Paint(const DrawList& list, Color clearColor);

    Vector2 Measure(const std::vector<TextRun>& runs, float maxWidth, bool wrap) const override;
    std::vector<TextBox> Boxes(const std::vector<TextRun>& runs, Vector2 size, TextAlign align,
                               bool wrap) const override;

    // What the caches hold now, for benchmarks and tests.
    std::size_t ShapeBytes() const { return _shapes.Bytes(); }
    std::size_t ShapeCount() const { return _shapes.Size(); }
    std::size_t TextBytes() const { return _texts.Bytes(); }

private:
    struct Picture {
        TexturePtr texture; // null: not loadable
        int width = 0;
        int height = 0;
        bool opaque = false; // every pixel fully opaque: copied without blending
        // An opaque rounded rectangle is opaque outside its four corner squares of this
        // size, so only those need blending; 0 when that does not apply (nor on a
        // canvas, whose pictures skip blending wherever they are opaque anyway).
        int corner = 0;
        std::optional<SurfacePicture> onSurface; // when there is a canvas
    };

    // A colour, times the command's gradient where it has one, spread over `area`.
    struct Shade {
        ShapeShade blend;
        Rect area;
        static Shade Of(const DrawCommand& command, Color color);
        SDL_Color At(Vector2 point) const;
        // The same across an image with its own axes (the area's, unturned).
        TurnedShade Turned() const;
    };

    // Target pixels the command is known to paint opaquely, if any.
    std::optional<SDL_Rect> OpaqueArea(const DrawCommand& command);
    // `next`: the command after, if any.
    void DrawImage(const DrawCommand& command, const DrawCommand* next);
    void DrawText(const DrawCommand& command);
    void DrawLine(const DrawCommand& command);
    void PushClip(const Rect& rect);
    void PopClip();
    // The part `rect` of the shade's area. Only a canvas shades it: through SDL it is
    // filled with the first colour (shaded plain colours go there as geometry).
    void FillRect(const SDL_Rect& rect, const Shade& shade);
    // `opaqueSource`: the source rect is known to hold only opaque pixels.
    void CopyPicture(const Picture& picture, const SDL_Rect& source, const SDL_Rect& target, Color color,
                     bool opaqueSource = false);
    void DrawPlaceholder(const SDL_Rect& rect, Color color);
    // Draws a convex (or centre-star-shaped) polygon given in unit coordinates of the
    // turned rect; the texture, if any, is mapped over the whole rect.
    void DrawPolygon(const std::vector<Vector2>& unit, const Turn& turn, SDL_Texture* texture,
                     const Shade& shade);

    // Shapes come with the tint and the gradient baked in: software blits of a modulated
    // texture are several times slower than plain ones, and shaded geometry slower still.
    // (A fading shape is rasterised per step.)
    const Picture* ShapePicture(const Sprite& sprite, int width, int height, const ShapeShade& shade,
                                float unitScale);
    float UnitScale(const DrawCommand& command) const;
    // An upright vertical-gradient sprite on a canvas is a shaded fill, row by row, not
    // a picture: a full-screen backdrop would otherwise be a picture of the screen's size.
    bool IsCanvasGradient(const DrawCommand& command) const;
    static Shade GradientShade(const DrawCommand& command);
    // A large, upright, plainly coloured rounded rectangle on a canvas is drawn as its
    // four corners (from a picture of a rounded square) and three plain fills between
    // them: a panel as large as the board would otherwise be a picture that size. The
    // size of its corner squares when that applies.
    static constexpr int kPanelArea = 256 * 256;
    std::optional<int> PanelCorner(const DrawCommand& command, const SDL_Rect& target) const;
    void DrawPanel(const DrawCommand& command, const SDL_Rect& target, int corner, const Shade& shade);
    // The next sixteenth at or above `scale`; none at rest.
    static std::optional<float> QuantisedScale(float scale);
    // The size a shape's picture is made at for `target`: the target's own at rest, a
    // quantised one under a scale (the picture is then stretched onto the target).
    static SDL_Point ShapeSize(const DrawCommand& command, const SDL_Rect& target);
    // A scaled label's runs at quantised sizes (its text is drawn at that size, unstretched).
    const std::vector<TextRun>& QuantisedRuns(const DrawCommand& command);
    // Bytes of pixels the picture holds, over all its copies.
    std::size_t BytesOf(const Picture& picture) const;
    const Picture* FilePicture(const std::string& path) const;
    const Picture* TextPicture(const TextPiece& piece);
    // Null texture when the surface cannot be converted or uploaded.
    Picture MakePicture(SDL_Surface* surface) const;
    // The canvas, once SDL has finished drawing onto the same pixels; null without one.
    PixelSurface* DirectSurface();

    SDL_Renderer* _renderer;
    std::filesystem::path _resourceRoot;
    std::optional<PixelSurface> _canvas;
    float _scale = 1.0f;
    mutable FontLibrary _fonts;
    mutable TextLayouter _layouter;
    mutable std::unordered_map<std::string, Picture> _files; // failures kept as empty pictures
    // A software renderer copies streaming textures into surfaces of its own; others
    // would keep a CPU copy beside the texture, so they get static ones.
    bool _softwareTextures = false;
    FrameCache<Picture> _shapes{kShapeBudget};
    FrameCache<Picture> _texts{kTextBudget};
    std::vector<SDL_Rect> _clips;
    std::vector<SDL_Vertex> _vertices;
    std::vector<TextRun> _scaledRuns;
};

} // namespace engine::render
