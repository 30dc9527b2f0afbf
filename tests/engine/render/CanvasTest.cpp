/*
 * Draws the same command lists through two painters, one that writes its own pixels and one that
 * goes through an SDL software renderer, and compares the two frames pixel by pixel. Small
 * builders assemble the draw commands by value, and each scene pairs a list of them with a clear
 * colour. Both painters live through all the scenes, so whatever they keep from an earlier frame
 * takes part in the later comparisons. A second, short test checks one translucent shape against
 * computed values.
 */
#include "PixelProbe.hpp"
#include "engine/render/SdlPainter.hpp"
#include "engine/render/SoftwareRenderer.hpp"

#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

using engine::Color;
using engine::Rect;
using engine::render::DrawCommand;
using engine::render::DrawList;
using engine::render::FillMethod;
using engine::render::GradientDirection;
using engine::render::SdlPainter;
using engine::render::SdlRendererPtr;
using engine::render::SoftwareRenderer;
using engine::render::Sprite;
using engine::render::SpritePtr;
using engine::render::SurfacePtr;
using engine::render::TextAlign;
using engine::render::TextRun;
using rendertest::Near;
using rendertest::PixelAt;
using rendertest::Rgba;

// The scenes' rectangles are laid out for this size, and each scene is compared over all 320 * 240
// = 76800 pixels.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// The two colours are set whatever the kind, so a caller asking for VerticalGradient needs no
// further setup. Both have an alpha below 1 (0.9 and 0.4), which makes the gradient blend with
// what lies under it.
SpritePtr Shape(Sprite::Kind kind, float cornerRadius = 0.0f, float thickness = 0.0f) {
    auto sprite = std::make_shared<Sprite>();
    sprite->kind = kind;
    sprite->cornerRadius = cornerRadius;
    sprite->thickness = thickness;
    sprite->top = {1, 0.5f, 0.2f, 0.9f};
    sprite->bottom = {0.1f, 0.3f, 1, 0.4f};
    return sprite;
}

// The path is taken as relative to the folder that both painters are given. Nothing is looked up
// here, so a name without a file passes through just the same.
SpritePtr File(std::string path) {
    auto sprite = std::make_shared<Sprite>();
    sprite->kind = Sprite::Kind::File;
    sprite->path = std::move(path);
    return sprite;
}

// Leaves the command's kind at its default; a null sprite stands for a plain coloured rectangle.
DrawCommand Image(Rect rect, Color color, SpritePtr sprite = nullptr) {
    DrawCommand command;
    command.rect = rect;
    command.color = color;
    command.sprite = std::move(sprite);
    return command;
}

// Takes the command by value and hands back the changed copy, so the builders nest, as in
// Shaded(Fill(Image(...))).
DrawCommand Fill(DrawCommand command, FillMethod fill, float amount) {
    command.fill = fill;
    command.fillAmount = amount;
    return command;
}

// The end colour has an alpha of 0.7, so the far side of the gradient also has to blend with the
// background.
DrawCommand Shaded(DrawCommand command, GradientDirection direction) {
    command.gradient = direction;
    command.gradientFrom = {1, 0.2f, 0.1f, 1};
    command.gradientTo = {0.1f, 0.6f, 1, 0.7f};
    return command;
}

DrawCommand Label(Rect rect, std::string text, Color color, float size = 28) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::Text;
    command.rect = rect;
    command.align = TextAlign::Center;
    TextRun run;
    run.text = std::move(text);
    run.color = color;
    run.size = size;
    run.bold = true;
    command.runs.push_back(std::move(run));
    return command;
}

// Needs a matching Unclip later in the same list; nested clips are undone innermost first.
DrawCommand Clip(Rect rect) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::PushClip;
    command.rect = rect;
    return command;
}

DrawCommand Unclip() {
    DrawCommand command;
    command.kind = DrawCommand::Kind::PopClip;
    return command;
}

// Commands are painted in list order. The scenes are written as brace lists, so the order of these
// fields matters.
struct Scene {
    const char* name;
    std::vector<DrawCommand> commands;
    Color clear;
};

// A PNG with straight alpha: opaque, translucent and clear pixels in every row.
std::filesystem::path WritePicture(const std::filesystem::path& folder) {
    // 24 x 16 pixels, the size at which two of the scene's images show it unscaled; a third
    // stretches it threefold to 72 x 48.
    const SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 24, 16, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < picture->h; ++y) {
        // Steps by the pitch in bytes before casting, as a row may be longer than its 24 pixels of
        // 4 bytes.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch);
        for (int x = 0; x < picture->w; ++x) {
            // Columns 0 to 7 are opaque, 8 to 15 rise from alpha 112 to 210, and 16 to 23 are
            // clear.
            const Uint32 alpha = x < 8 ? 255 : x < 16 ? static_cast<Uint32>(x * 14) : 0;
            // The products stay within a byte: red reaches 23 * 10 = 230 and green 15 * 15 = 225.
            // Clear pixels keep their colour, so filtering that lets hidden colour through would
            // show in the scaled image.
            row[x] =
                alpha << 24 | static_cast<Uint32>(x * 10) << 16 | static_cast<Uint32>(y * 15) << 8 | 0x80;
        }
    }
    // The folder has to exist before the PNG is saved into it. The check below is an EXPECT
    // because a fatal ASSERT can't be used in a function that returns a value.
    std::filesystem::create_directories(folder);
    EXPECT_EQ(IMG_SavePNG(picture.get(), (folder / "stripes.png").c_str()), 0) << IMG_GetError();
    return folder;
}

// The off-screen target draws into its pixels itself; the window draws through SDL's
// renderer. Both must show the same picture, frame after frame.
TEST(CanvasTest, OffScreenTargetDrawsWhatTheSdlRendererDraws) {
    // The process id in the folder's name keeps test runs going on at the same time out of each
    // other's files.
    const auto folder =
        WritePicture(std::filesystem::temp_directory_path() / ("canvas-test-" + std::to_string(getpid())));
    SoftwareRenderer direct(kWidth, kHeight, folder);
    // SDL's renderer draws into this surface without owning it. Declared first, the surface is
    // destroyed after the renderer and the painter that use it.
    const SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    const SdlRendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    SdlPainter throughSdl(renderer.get(), folder);
    // The scale comes from the same width as the off-screen target; shapes made at another scale
    // would not match at their edges.
    throughSdl.SetReferenceScale(SdlPainter::ReferenceScaleFor(kWidth));

    const SpritePtr rounded = Shape(Sprite::Kind::RoundedRect, 40);
    const SpritePtr gradient = Shape(Sprite::Kind::VerticalGradient);
    // The order counts, as each scene is drawn over what the one before left behind. In the clip
    // scene the first clip spans x 30 to 180 and y 30 to 150, the second x 100 to 400 and y 0 to
    // 300, so they overlap in x 100 to 180, y 30 to 150. The text scene clears with alpha 0.5,
    // which puts the target's own alpha to the test.
    const std::vector<Scene> scenes{
        {"shapes, translucent and tinted",
         {Image({10, 10, 120, 90}, {0.9f, 0.4f, 0.3f, 1}, rounded),
          Image({20, 25, 120, 90}, {0, 0, 0, 0.35f}, rounded),
          Image({150, 10, 100, 100}, {0.2f, 0.9f, 0.4f, 0.7f}, Shape(Sprite::Kind::Circle)),
          Image({140, 0, 120, 120}, {1, 1, 1, 1}, Shape(Sprite::Kind::Ring, 0, 0.15f)),
          Image({0, 120, 320, 120}, {1, 1, 1, 0.6f}, gradient),
          Image({260, 20, 50, 200}, {0.3f, 0.3f, 1, 0.5f}), Image({-30, 200, 80, 80}, {1, 1, 0, 1}, rounded)},
         {0.1f, 0.2f, 0.3f, 1}},
        {"text and pictures, tinted and scaled",
         {Label({0, 0, 320, 60}, "Tally 1024", Color::White()),
          Label({0, 50, 320, 60}, "x3", {1, 0.8f, 0.2f, 0.6f}),
          Image({10, 120, 24, 16}, Color::White(), File("stripes.png")),
          Image({40, 120, 24, 16}, {0.5f, 1, 0.5f, 0.7f}, File("stripes.png")),
          Image({80, 110, 72, 48}, Color::White(), File("stripes.png")),
          Image({160, 110, 24, 16}, {1, 1, 1, 1}, File("missing.png"))},
         {0.6f, 0.6f, 0.6f, 0.5f}},
        {"clips and fills",
         {Image({0, 0, 320, 240}, Color::White(), gradient), Clip({30, 30, 150, 120}),
          Image({0, 0, 120, 120}, {0.2f, 0.2f, 0.9f, 1}, rounded), Clip({100, 0, 300, 300}),
          Label({60, 60, 200, 80}, "clipped", {0, 0, 0, 1}, 40), Unclip(), Unclip(),
          Fill(Image({20, 170, 200, 40}, {0.3f, 0.9f, 0.5f, 1}, rounded), FillMethod::Horizontal, 0.62f),
          Fill(Image({240, 120, 60, 100}, {0.9f, 0.3f, 0.5f, 0.8f}, rounded), FillMethod::Vertical, 0.4f),
          Fill(Image({230, 10, 70, 70}, Color::White(), Shape(Sprite::Kind::Circle)), FillMethod::Radial360,
               0.4f)},
         Color::Black()},
        // What the next image paints over opaquely is skipped: only what shows of the
        // shadows and the translucent pieces may differ from the frame before.
        {"shadows under blocks",
         {Image({16, 22, 100, 100}, {0, 0, 0, 0.35f}, rounded),
          Image({10, 10, 100, 100}, {0.9f, 0.4f, 0.3f, 1}, rounded),
          Image({150, 30, 80, 60}, {0.2f, 0.2f, 1, 0.5f}), Image({170, 40, 80, 60}, {1, 1, 0, 1}),
          Image({200, 150, 60, 60}, {1, 0, 1, 0.6f}, Shape(Sprite::Kind::Circle)),
          Image({190, 140, 70, 70}, {0, 1, 1, 1}, Shape(Sprite::Kind::Circle))},
         {0.3f, 0.3f, 0.3f, 1}},
        // Shapes carry their gradient in their picture on both targets; the off-screen
        // target shades plain colours itself where the window draws shaded triangles.
        {"gradients",
         {Shaded(Image({0, 0, 320, 120}, Color::White()), GradientDirection::Vertical),
          Shaded(Image({20, 130, 140, 100}, {1, 1, 1, 0.7f}), GradientDirection::Horizontal),
          Shaded(Fill(Image({170, 130, 140, 40}, Color::White()), FillMethod::Horizontal, 0.6f),
                 GradientDirection::Horizontal),
          Shaded(Image({170, 180, 140, 50}, Color::White(), rounded), GradientDirection::Vertical),
          Shaded(Fill(Image({200, 20, 100, 90}, {0.9f, 0.9f, 0.9f, 1}, rounded), FillMethod::Vertical, 0.5f),
                 GradientDirection::Horizontal)},
         {0.3f, 0.3f, 0.3f, 1}},
        // An opaque background replaces the clear: nothing of the frames before may show.
        {"opaque background",
         {Image({0, 0, 320, 240}, {1, 1, 1, 1}, Shape(Sprite::Kind::Solid)),
          Image({100, 100, 20, 20}, {1, 0, 0, 1})},
         {0, 1, 0, 1}},
    };
    for (const Scene& scene : scenes) {
        DrawList list;
        for (const DrawCommand& command : scene.commands) {
            list.Add(command);
        }
        direct.Render(list, scene.clear);
        throughSdl.Paint(list, scene.clear);
        // SDL may hold draw calls back in a batch; without the flush the surface could still show
        // the previous scene when its pixels are read.
        SDL_RenderFlush(renderer.get());

        // SDL's blits divide by 256 where 255 is due, which drifts by a step or so per
        // layer of blending (an opaque target even loses some alpha).
        constexpr int kTolerance = 4;
        int differing = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // SDL's result is the reference, and the off-screen target is measured against it.
                const Rgba expected = PixelAt(*surface, x, y);
                const Rgba actual = PixelAt(direct.Surface(), x, y);
                // Near looks at red, green and blue only, so alpha needs its own comparison with
                // the same tolerance.
                if (!Near(actual, expected, kTolerance) || std::abs(actual.a - expected.a) > kTolerance) {
                    // Every differing pixel is counted but only the first three are printed; a
                    // wrong scene could otherwise produce tens of thousands of messages.
                    if (++differing <= 3) {
                        ADD_FAILURE() << scene.name << ": at (" << x << ',' << y << ") " << actual << " for "
                                      << expected;
                    }
                }
            }
        }
        // Not fatal, so the remaining scenes still run.
        EXPECT_EQ(differing, 0) << scene.name;
    }
    // Reached after mismatches too, since the checks above only record failures and don't leave
    // the test.
    std::filesystem::remove_all(folder);
}

// Shapes bake their colour into the picture, alpha included: a translucent rounded
// rectangle (a block's shadow) lets what is under it show through.
TEST(CanvasTest, TranslucentRoundedRectangleBlends) {
    SoftwareRenderer renderer(200, 200);
    renderer.SetReferenceScale(1);
    DrawList list;
    // The shape fills the whole target, so the corner pixel shows the clear colour only if the
    // rounding removes it. With a radius of 20 pixels the centre of pixel (1, 1) is 18.5 off in
    // both directions from the arc's centre, about 26 away and thus outside.
    list.Add(Image({0, 0, 200, 200}, {0, 0, 0, 0.5f}, Shape(Sprite::Kind::RoundedRect, 20)));
    renderer.Render(list, Color::White());

    // Half black over white is 127.5; the tolerance of 3 accepts rounding either way.
    EXPECT_TRUE(Near(PixelAt(renderer.Surface(), 100, 100), {128, 128, 128, 255}))
        << PixelAt(renderer.Surface(), 100, 100);
    EXPECT_EQ(PixelAt(renderer.Surface(), 1, 1), (Rgba{255, 255, 255, 255})); // the corner is cut away
}

} // namespace
