/*
 * Renders small command lists into a SoftwareRenderer and checks chosen pixels, ink bounds and
 * text measurements against values worked out by hand. The first test also sends a full-size frame
 * through a PNG file and back. SmallTarget gathers commands in one list and renders the whole list
 * on each Draw, over black; GradientImages builds on it and clears the list first, so that cases
 * don't pile up. PictureCaches instead draws one command a frame and watches how many shapes and
 * how many bytes the painter keeps.
 */
#include "engine/render/SoftwareRenderer.hpp"

#include "PixelProbe.hpp"

#include <SDL_image.h>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;
using engine::render::DrawCommand;
using engine::render::DrawList;
using engine::render::FillMethod;
using engine::render::GradientDirection;
using engine::render::SoftwareRenderer;
using engine::render::Sprite;
using engine::render::TextAlign;
using engine::render::TextRun;
using rendertest::BoundsOfInk;
using rendertest::Near;
using rendertest::PixelAt;
using rendertest::Rgba;

constexpr Color kBackground{0.1f, 0.1f, 0.2f, 1.0f};
// The clear colour in bytes, with 0.1 * 255 = 25.5 rounded up to 26. The screenshot test compares
// with it exactly, so a different rounding would fail.
const Rgba kBackgroundPixel{26, 26, 51, 255};
// The channels are 0 or 255, values that opaque drawing reproduces without rounding, so these can
// be compared exactly.
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};

engine::render::SpritePtr Shape(Sprite::Kind kind, float cornerRadius = 0.0f, float thickness = 0.0f) {
    auto sprite = std::make_shared<Sprite>();
    sprite->kind = kind;
    sprite->cornerRadius = cornerRadius;
    sprite->thickness = thickness;
    return sprite;
}

// The kind stays at its default; without a sprite the command is a plain rectangle with exact
// edges.
DrawCommand Image(Rect rect, Color color, engine::render::SpritePtr sprite = nullptr) {
    DrawCommand command;
    command.rect = rect;
    command.color = color;
    command.sprite = std::move(sprite);
    return command;
}

// Takes a list of runs, so one label can mix colours, sizes and inline pictures.
DrawCommand Label(Rect rect, std::vector<TextRun> runs, TextAlign align, bool wrap = false) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::Text;
    command.rect = rect;
    command.runs = std::move(runs);
    command.align = align;
    command.wrap = wrap;
    return command;
}

TextRun TextOf(std::string text, float size = 64.0f, Color color = Color::White()) {
    TextRun run;
    run.text = std::move(text);
    run.size = size;
    run.color = color;
    return run;
}

// Lets a unique_ptr release surfaces that SDL_image and SDL hand over, also when an assertion
// leaves the test early.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using LoadedSurface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A full-size frame saved as PNG and loaded back: what a screenshot test of the game sees.
TEST(SoftwareRendererTest, ScreenshotShowsShapesAndLabelWhereTheyWereDrawn) {
    SoftwareRenderer renderer;
    ASSERT_EQ(renderer.Width(), 1080);
    ASSERT_EQ(renderer.Height(), 1920);

    const std::vector<TextRun> label{TextOf("Tally 42")};
    const Rect labelRect{100, 700, 800, 120};
    // Measured without a width limit and without wrapping: the size of the label on a single line.
    const Vector2 labelSize = renderer.Measure(label, 0, false);
    DrawList list;
    list.Add(Image({100, 100, 200, 100}, {1, 0, 0, 1}));
    list.Add(Image({400, 100, 300, 200}, {0, 1, 0, 1}, Shape(Sprite::Kind::RoundedRect, 60)));
    list.Add(Image({100, 400, 200, 200}, {0, 0, 1, 1}, Shape(Sprite::Kind::Circle)));
    list.Add(Label(labelRect, label, TextAlign::TopLeft));
    // The three shapes and the label don't overlap, so each region can be checked on its own.
    renderer.Render(list, kBackground);

    const auto path =
        std::filesystem::temp_directory_path() / ("render-test-" + std::to_string(getpid()) + ".png");
    // Fatal, as everything after it reads the saved file.
    ASSERT_TRUE(renderer.SaveScreenshot(path.string()));
    const LoadedSurface loaded(IMG_Load(path.c_str()));
    // The picture is in memory by now. Removing the file before the next assertion cleans up even
    // when loading failed.
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded) << IMG_GetError();
    // PixelAt assumes ARGB8888, while the format of a loaded PNG depends on the file.
    const LoadedSurface png(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    ASSERT_EQ(png->w, 1080);
    ASSERT_EQ(png->h, 1920);

    EXPECT_EQ(PixelAt(*png, 5, 5), kBackgroundPixel);
    // Solid: edges are exact.
    EXPECT_EQ(PixelAt(*png, 100, 100), kRed);
    // Right and bottom edges are exclusive: x 100 with width 200 ends at 299, and y 100 with
    // height 100 ends at 199. The next two checks look just past those edges.
    EXPECT_EQ(PixelAt(*png, 299, 199), kRed);
    EXPECT_EQ(PixelAt(*png, 300, 150), kBackgroundPixel);
    EXPECT_EQ(PixelAt(*png, 200, 200), kBackgroundPixel);
    // Rounded rectangle: full along the edges' middles, the corners cut away.
    EXPECT_EQ(PixelAt(*png, 550, 200), kGreen);
    // One pixel inside the outline, which spans x 400 to 700 and y 100 to 300.
    EXPECT_EQ(PixelAt(*png, 401, 200), kGreen);
    EXPECT_EQ(PixelAt(*png, 550, 101), kGreen);
    // With a radius of 60 pixels the arc's centre is (460, 160). This pixel's centre is 54.5 away
    // from it in both directions, about 77 in all, and so outside the shape. The opposite corner
    // gives the same distance.
    EXPECT_EQ(PixelAt(*png, 405, 105), kBackgroundPixel);
    EXPECT_EQ(PixelAt(*png, 694, 294), kBackgroundPixel);
    // Circle: full in the middle and just inside the rim, empty in the square's corners.
    EXPECT_EQ(PixelAt(*png, 200, 500), kBlue);
    // The circle has its centre at (200, 500) and a radius of 100; this pixel is 96.5 from the
    // centre.
    EXPECT_EQ(PixelAt(*png, 103, 500), kBlue);
    EXPECT_EQ(PixelAt(*png, 200, 597), kBlue);
    // About 119 from the centre, so inside the square but outside the circle.
    EXPECT_EQ(PixelAt(*png, 115, 415), kBackgroundPixel);
    // The rim is anti-aliased: some pixel on the diagonal is between the two colours.
    bool blended = false;
    // Walks from (110, 410) to (149, 449). The rim crosses the diagonal about 29 pixels in from
    // the square's corner, near i = 19.
    for (int i = 0; i < 40; ++i) {
        const Rgba p = PixelAt(*png, 110 + i, 410 + i);
        // Blue is 51 in the background and 255 in the circle; the limits leave out both, so only a
        // mixture counts.
        blended = blended || (p.b > 60 && p.b < 240);
    }
    EXPECT_TRUE(blended);

    // The label's ink lies inside the measured box at the rect's top-left and fills most of its width.
    ASSERT_GT(labelSize.x, 150.0f);
    ASSERT_GT(labelSize.y, 50.0f);
    // The area starts below the circle, which ends at y 600, so any ink found is the label's. It
    // also starts 50 pixels above the label, so text drawn too high would be noticed.
    const SDL_Rect ink = BoundsOfInk(*png, {0, 650, 1080, 250}, kBackgroundPixel);
    ASSERT_GT(ink.w, 0);
    // The first glyph may begin a little way into its own box, hence up to 10 pixels of slack on
    // the left.
    EXPECT_GE(ink.x, 100);
    EXPECT_LE(ink.x, 110);
    EXPECT_GE(ink.y, 700);
    // The cast drops the fraction of the measured width; adding 1 gives it back.
    EXPECT_LE(ink.x + ink.w, 100 + static_cast<int>(labelSize.x) + 1);
    EXPECT_GE(ink.w, static_cast<int>(labelSize.x * 0.85f));
    EXPECT_LE(ink.y + ink.h, 700 + static_cast<int>(labelSize.y) + 1);
}

class SmallTarget : public ::testing::Test {
protected:
    Rgba At(int x, int y) const { return PixelAt(renderer.Surface(), x, y); }
    // Appends to the list and renders all of it, so commands a test added beforehand appear in the
    // same frame, and a second Draw repeats the first one's commands.
    void Draw(DrawCommand command) {
        list.Add(std::move(command));
        // Pixels that nothing covers read as (0, 0, 0, 255).
        renderer.Render(list, Color::Black());
    }

    SoftwareRenderer renderer{400, 400};
    DrawList list;
};

TEST_F(SmallTarget, FillsCoverTheirShareFromTheirOrigin) {
    // A rounded rectangle of radius 0 looks like a plain one but is drawn from a sprite, while the
    // other two images have none. The fill covers x 0 to 50.
    DrawCommand horizontal = Image({0, 0, 100, 100}, {1, 0, 0, 1}, Shape(Sprite::Kind::RoundedRect, 0));
    horizontal.fill = FillMethod::Horizontal;
    horizontal.fillAmount = 0.5f;
    list.Add(horizontal);
    DrawCommand vertical = Image({200, 0, 100, 100}, {0, 1, 0, 1});
    // A vertical fill grows from the bottom edge: a quarter of 100 pixels is y 75 to 100, so y 90
    // is painted and y 70 is not.
    vertical.fill = FillMethod::Vertical;
    vertical.fillAmount = 0.25f;
    list.Add(vertical);
    DrawCommand radial = Image({0, 200, 100, 100}, {0, 0, 1, 1});
    // A radial fill starts at the top and runs clockwise; a quarter of it is the top-right
    // quadrant.
    radial.fill = FillMethod::Radial360;
    radial.fillAmount = 0.25f;
    Draw(radial);

    EXPECT_EQ(At(10, 50), kRed);
    // This and the next sample keep two pixels away from the fill's edge at 50, on either side of
    // it.
    EXPECT_EQ(At(48, 50), kRed);
    EXPECT_EQ(At(52, 50), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(At(250, 90), kGreen);
    EXPECT_EQ(At(250, 70), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(At(80, 220), kBlue);                // top-right quarter
    EXPECT_EQ(At(20, 220), (Rgba{0, 0, 0, 255})); // top-left: not yet
    EXPECT_EQ(At(80, 280), (Rgba{0, 0, 0, 255})); // bottom-right: not yet
}

// Images with a gradient as the UI's Gradient effect sets it: red at the top (or left) to
// sky blue, times the image's colour.
class GradientImages : public SmallTarget {
protected:
    static constexpr Color kFrom{1, 0, 0, 1};
    static constexpr Color kTo{0, 0.5f, 1, 1};
    // Wider than tall, so mixing up the two directions would give the wrong extent.
    static constexpr SDL_Rect kBox{100, 100, 200, 160};

    void DrawShaded(engine::render::SpritePtr sprite, GradientDirection direction, Color color,
                    float horizontalFill = 1.0f) {
        // SDL_Rect holds ints, and the braces of Rect don't accept them as floats without a cast.
        const auto real = [](int pixels) { return static_cast<float>(pixels); };
        DrawCommand command =
            Image({real(kBox.x), real(kBox.y), real(kBox.w), real(kBox.h)}, color, std::move(sprite));
        command.gradient = direction;
        command.gradientFrom = kFrom;
        command.gradientTo = kTo;
        command.pixelsPerUnit = 1;
        // A full share switches filling off altogether, so the default argument tests an unfilled
        // image.
        command.fill = horizontalFill < 1.0f ? FillMethod::Horizontal : FillMethod::None;
        command.fillAmount = horizontalFill;
        // Draw renders the whole list; without clearing, a translucent case would blend with the
        // case before it.
        list.Clear();
        Draw(command);
    }

    // Pixel `along` of the gradient's axis, midway across it, and what it should show
    // over the black background: the blend at its centre, times `color`.
    void ExpectShade(GradientDirection direction, int along, Color color) const {
        const bool vertical = direction == GradientDirection::Vertical;
        const int extent = vertical ? kBox.h : kBox.w;
        // Adding 0.5 takes the blend at the pixel's centre: the middle sample of the 160-pixel
        // height is (80 + 0.5) / 160, about 0.503.
        const Color blend =
            Color::Lerp(kFrom, kTo, (static_cast<float>(along) + 0.5f) / static_cast<float>(extent));
        // Over black only the image contributes, so a channel is blend times tint times both
        // alphas. At along 80 with the tint {1, 0.5, 1, 0.5} this gives red 63, green 16 and blue
        // 64.
        const auto channel = [&](float value, float tint) {
            return static_cast<int>(std::lround(value * tint * blend.a * color.a * 255.0f));
        };
        const Rgba expected{channel(blend.r, color.r), channel(blend.g, color.g), channel(blend.b, color.b),
                            255};
        // Samples along the box's middle line, where rounded corners can't cut into the first and
        // last pixels of the gradient.
        const Rgba actual =
            vertical ? At(kBox.x + kBox.w / 2, kBox.y + along) : At(kBox.x + along, kBox.y + kBox.h / 2);
        EXPECT_TRUE(Near(actual, expected)) << "at " << along << ": " << actual << " for " << expected;
    }
};

TEST_F(GradientImages, BlendFromTheirStartEdgeWithRoundedCornersLeftClear) {
    struct Case {
        const char* name;
        engine::render::SpritePtr sprite;
        GradientDirection direction;
        Color color;
    };
    const Case cases[] = {
        {"rounded rectangle, top to bottom", Shape(Sprite::Kind::RoundedRect, 30),
         GradientDirection::Vertical, Color::White()},
        {"rounded rectangle, left to right", Shape(Sprite::Kind::RoundedRect, 30),
         GradientDirection::Horizontal, Color::White()},
        {"translucent tinted rounded rectangle",
         Shape(Sprite::Kind::RoundedRect, 30),
         GradientDirection::Vertical,
         {1, 0.5f, 1, 0.5f}},
        {"plain colour, top to bottom", nullptr, GradientDirection::Vertical, Color::White()},
        {"translucent tinted plain colour, left to right",
         nullptr,
         GradientDirection::Horizontal,
         {0.5f, 1, 1, 0.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawShaded(c.sprite, c.direction, c.color);
        const int extent = c.direction == GradientDirection::Vertical ? kBox.h : kBox.w;
        // The first, middle and last pixel: 0, 80 and 159 down the box, or 0, 100 and 199 across
        // it.
        for (const int along : {0, extent / 2, extent - 1}) {
            ExpectShade(c.direction, along, c.color);
        }
        const Rgba corner = At(kBox.x + 1, kBox.y + 1);
        // The corner tells the two kinds apart: the rounded shape leaves black there, while a
        // plain colour reaches it with some of the start edge's red.
        if (c.sprite != nullptr) {
            EXPECT_EQ(corner, (Rgba{0, 0, 0, 255}));
        } else {
            EXPECT_NE(corner, (Rgba{0, 0, 0, 255}));
        }
    }
}

// A fill shows its share of a gradient that still runs across the whole rect.
TEST_F(GradientImages, FillShowsItsPartOfTheWholeBlend) {
    for (const auto& sprite : {Shape(Sprite::Kind::RoundedRect, 30), engine::render::SpritePtr{}}) {
        SCOPED_TRACE(sprite != nullptr ? "rounded rectangle" : "plain colour");
        DrawShaded(sprite, GradientDirection::Horizontal, Color::White(), 0.5f);
        // Pixel 50 of 200 should show about a quarter of the blend. A gradient squeezed into the
        // filled half would already be halfway.
        ExpectShade(GradientDirection::Horizontal, kBox.w / 4, Color::White());
        // Pixel 99 is the last one filled, and the check below looks two pixels further on.
        ExpectShade(GradientDirection::Horizontal, kBox.w / 2 - 1, Color::White());
        EXPECT_EQ(At(kBox.x + kBox.w / 2 + 1, kBox.y + kBox.h / 2), (Rgba{0, 0, 0, 255}));
    }
}

TEST_F(SmallTarget, RotationTurnsCounterClockwiseAboutTheCentre) {
    // A wide bar filled on its left half, turned a quarter: the filled half points down.
    DrawCommand bar = Image({100, 175, 200, 50}, {1, 1, 1, 1});
    // Before the turn the filled half spans x 100 to 200 and y 175 to 225. A quarter turn
    // counter-clockwise about (200, 200) takes left to down, so it ends up at x 175 to 225, y 200
    // to 300.
    bar.fill = FillMethod::Horizontal;
    bar.fillAmount = 0.5f;
    bar.rotationDegrees = 90;
    Draw(bar);

    EXPECT_EQ(At(200, 280), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(At(210, 210), (Rgba{255, 255, 255, 255}));
    // The unfilled half has turned upwards and stays black.
    EXPECT_EQ(At(200, 120), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(At(130, 200), (Rgba{0, 0, 0, 255})); // no longer reaches out sideways
}

TEST_F(SmallTarget, TintAlphaClipsAndLines) {
    list.Add(Image({0, 0, 100, 100}, {1, 1, 1, 0.5f}));
    DrawCommand clip;
    clip.kind = DrawCommand::Kind::PushClip;
    // The green image below spans x 150 to 350 and y 0 to 200, so only the clip's own 50 x 50
    // pixels of it may show. The checks at (175, 25) and (225, 75) lie in the image but outside
    // the clip.
    clip.rect = {200, 0, 50, 50};
    list.Add(clip);
    list.Add(Image({150, 0, 200, 200}, {0, 1, 0, 1}));
    DrawCommand pop;
    pop.kind = DrawCommand::Kind::PopClip;
    list.Add(pop);
    DrawCommand line;
    line.kind = DrawCommand::Kind::Line;
    line.color = {1, 0, 0, 1};
    line.from = {20, 300};
    line.to = {380, 300};
    // The width is spread evenly about y 300, from 295 to 305: rows 298 and 302 are red, row 310
    // is not.
    line.width = 10;
    list.Add(line);
    Draw(Image({300, 350, 10, 10}, {0, 0, 1, 1})); // drawn after the pop: not clipped

    // Half-transparent white over black is 127.5, hence the tolerance instead of an exact match.
    EXPECT_TRUE(Near(At(50, 50), {128, 128, 128, 255}));
    EXPECT_EQ(At(225, 25), kGreen);
    EXPECT_EQ(At(175, 25), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(At(225, 75), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(At(200, 298), kRed);
    EXPECT_EQ(At(200, 302), kRed);
    EXPECT_EQ(At(200, 310), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(At(305, 355), kBlue);
}

TEST_F(SmallTarget, TextAlignsWrapsAndMeasuresWhatItDraws) {
    const std::vector<TextRun> words{TextOf("one two three four", 24)};
    const Vector2 oneLine = renderer.Measure(words, 0, false);
    // Sixty percent of the line's width forces a break, and the text then fits on two lines.
    const Vector2 wrapped = renderer.Measure(words, oneLine.x * 0.6f, true);
    EXPECT_LE(wrapped.x, oneLine.x * 0.6f);
    EXPECT_NEAR(wrapped.y, oneLine.y * 2, 1.0f);
    // A newline breaks the line even when wrapping is off.
    EXPECT_NEAR(renderer.Measure({TextOf("one\ntwo", 24)}, 0, false).y, oneLine.y * 2, 1.0f);
    EXPECT_FLOAT_EQ(renderer.Measure(words, oneLine.x * 0.6f, false).x, oneLine.x); // no wrap asked

    // As wide as the limit measured above, so drawing should wrap exactly as measuring did.
    const Rect box{0, 0, oneLine.x * 0.6f, 200};
    Draw(Label(box, words, TextAlign::BottomRight, true));
    const SDL_Rect ink = BoundsOfInk(renderer.Surface(), {0, 0, 400, 400}, {0, 0, 0, 255});
    ASSERT_GT(ink.w, 0);
    EXPECT_LE(ink.x + ink.w, static_cast<int>(box.width) + 1);
    EXPECT_GE(ink.x + ink.w, static_cast<int>(box.width) - 4); // flush right
    EXPECT_LE(ink.y + ink.h, 200);
    EXPECT_GE(ink.y, 200 - static_cast<int>(wrapped.y) - 1); // two lines at the bottom
    // The ink starts higher than a single line at the bottom could reach, which shows that two
    // lines were drawn.
    EXPECT_LT(ink.y, 200 - static_cast<int>(oneLine.y));
}

// A point is traced to its run by the boxes the layout gives: a run's ink lies in its box.
TEST_F(SmallTarget, EachRunsBoxHoldsItsInk) {
    // The outer runs have alpha 0: they take up room in the line but leave no ink, so all the ink
    // found belongs to the middle run.
    std::vector<TextRun> runs{TextOf("before ", 32, {1, 1, 1, 0}), TextOf("LINK", 32),
                              TextOf(" after", 32, {1, 1, 1, 0})};
    const Rect area{0, 100, 400, 120};
    const std::vector<engine::render::TextBox> boxes =
        renderer.Boxes(runs, {area.width, area.height}, TextAlign::Center, false);
    // Nothing wraps, so each run yields one box.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].run, 1u);
    // Boxes come in reading order and may touch or overlap by less than a pixel.
    EXPECT_LT(boxes[0].box.x + boxes[0].box.width, boxes[1].box.x + 1);
    Draw(Label(area, runs, TextAlign::Center));
    const SDL_Rect ink = BoundsOfInk(renderer.Surface(), {0, 0, 400, 400}, {0, 0, 0, 255});
    ASSERT_GT(ink.w, 0);
    // The layout's boxes are relative to the label's rect, so its origin is added to compare them
    // with pixels.
    const Rect link{boxes[1].box.x + area.x, boxes[1].box.y + area.y, boxes[1].box.width,
                    boxes[1].box.height};
    EXPECT_GE(ink.x, static_cast<int>(link.x) - 1);
    EXPECT_LE(ink.x + ink.w, static_cast<int>(link.x + link.width) + 1);
    // Without a lower limit, a box far wider than its text would pass too.
    EXPECT_GE(ink.w, static_cast<int>(link.width * 0.8f));
    EXPECT_GE(ink.y, static_cast<int>(link.y) - 1);
    EXPECT_LE(ink.y + ink.h, static_cast<int>(link.y + link.height) + 1);
}

TEST_F(SmallTarget, MissingInlinePictureIsAPlaceholderBoxInTheLine) {
    TextRun picture;
    picture.sprite = "no-such-picture";
    picture.size = 40;
    picture.color = {1, 0, 0, 1};
    const std::vector<TextRun> runs{TextOf("x", 40), picture, TextOf("x", 40)};
    const Vector2 size = renderer.Measure(runs, 0, false);
    // What remains of the line's width once both letters are taken off is the picture's.
    const float pictureWidth = size.x - 2 * renderer.Measure({TextOf("x", 40)}, 0, false).x;
    EXPECT_NEAR(pictureWidth, size.y, 2.0f); // a square as tall as the line

    Draw(Label({0, 0, size.x, size.y}, runs, TextAlign::TopLeft));
    int red = 0;
    // Counts pure red along the top row. The letters are white and can't add to it, so the count
    // is the width of the placeholder's top edge.
    for (int x = 0; x < static_cast<int>(size.x); ++x) {
        red += At(x, 0) == kRed ? 1 : 0;
    }
    EXPECT_NEAR(red, pictureWidth, 2.0f); // the box's top edge
}

} // namespace

namespace {

// Pictures made on demand stay within the painter's budgets and are not made anew for
// every size a tween passes through.
class PictureCaches : public ::testing::Test {
protected:
    // Starts a new list for each call, so each frame shows just this one command and earlier
    // pictures fall out of use.
    void DrawOnly(DrawCommand command) {
        DrawList list;
        list.Add(std::move(command));
        renderer.Render(list, Color::Black());
    }
    const engine::render::SdlPainter& Painter() const { return renderer.Painter(); }

    SoftwareRenderer renderer{800, 800};
    // All the draws share one sprite, so the pictures they need differ only by size and scale.
    const engine::render::SpritePtr tile = Shape(Sprite::Kind::RoundedRect, 20);
};

TEST_F(PictureCaches, BurstOfDistinctShapeSizesStaysWithinTheBudget) {
    // Two hundred frames, each with a size not seen before, from 200 to 598. The budget is checked
    // after each one and not only at the end.
    for (int size = 200; size < 600; size += 2) {
        DrawOnly(Image({0, 0, static_cast<float>(size), static_cast<float>(size)}, {1, 0, 0, 1}, tile));
        ASSERT_LE(Painter().ShapeBytes(), engine::render::SdlPainter::kShapeBudget) << "size " << size;
    }
    // The last one is still kept, for the next frame that shows it.
    const std::size_t count = Painter().ShapeCount();
    // Repeats the loop's last size; an unchanged count means that no further picture was added for
    // it.
    DrawOnly(Image({0, 0, 598, 598}, {1, 0, 0, 1}, tile));
    EXPECT_EQ(Painter().ShapeCount(), count);
}

TEST_F(PictureCaches, ScoreCountingUpStaysWithinTheTextBudget) {
    // 429 frames with a different number in each; the factor 1001 turns the scores into up to
    // seven digits, such as 2998996.
    for (int score = 0; score < 3000; score += 7) {
        DrawOnly(Label({0, 0, 800, 200}, {TextOf(std::to_string(score * 1001), 120.0f)}, TextAlign::Center));
        ASSERT_LE(Painter().TextBytes(), engine::render::SdlPainter::kTextBudget) << "score " << score;
    }
}

TEST_F(PictureCaches, ScaleTweenSharesAFewPicturesAndRestIsDrawnToMeasure) {
    const Rect rest{200, 200, 300, 300};
    // Keeps the tile centred on (350, 350). The rect already has its scaled size, and the scale is
    // passed along beside it: at 0.5 the side is 150 and the rect starts at 275.
    const auto scaled = [&](float scale) {
        const float side = rest.width * scale;
        DrawCommand command = Image({350 - side / 2, 350 - side / 2, side, side}, {0, 0, 1, 1}, tile);
        command.scale = {scale, scale};
        return command;
    };
    // Scales from 1/120 to 1 give 120 different sides, from 2.5 to 300 pixels, which may leave at
    // most 17 pictures behind.
    for (int frame = 1; frame <= 120; ++frame) {
        DrawOnly(scaled(static_cast<float>(frame) / 120.0f));
    }
    EXPECT_LE(Painter().ShapeCount(), 17u);
    // Stretched to its rect while it moves: the scaled picture covers what it should.
    DrawOnly(scaled(0.53f));
    // At 0.53 the side is 159, so the top edge lies at 350 - 79.5 = 270.5. Row 273 is inside it
    // and row 268 is outside.
    EXPECT_EQ(PixelAt(renderer.Surface(), 350, 350), kBlue);
    EXPECT_EQ(PixelAt(renderer.Surface(), 350, 350 - 77), kBlue);
    EXPECT_NE(PixelAt(renderer.Surface(), 350, 350 - 82), kBlue);
    // At rest the picture is the one an unscaled tile of that size gets.
    DrawOnly(scaled(1.0f));
    // A second renderer has drawn nothing yet, so its picture can't be one left over from the
    // tween.
    SoftwareRenderer fresh{800, 800};
    DrawList plain;
    plain.Add(Image(rest, {0, 0, 1, 1}, tile));
    fresh.Render(plain, Color::Black());
    // Three of the points lie at the rounded corner, where a stretched picture would differ first;
    // the others are the middle of the top edge and the last pixel of the rect.
    for (const auto& [x, y] : {std::pair{200, 200}, {203, 203}, {206, 201}, {350, 200}, {499, 499}}) {
        EXPECT_EQ(PixelAt(renderer.Surface(), x, y), PixelAt(fresh.Surface(), x, y)) << x << ", " << y;
    }
}

} // namespace
