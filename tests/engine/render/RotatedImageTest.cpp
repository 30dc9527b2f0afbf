/*
 * Checks where turned images land and what colour they have there, by sampling points along and
 * beside a bar whose geometry is worked out independently of the renderer. A Bar yields both the
 * draw command and the sample points, so its direction and the rotation given to the command must
 * describe the same turn. The BothTargets fixture paints each command list off-screen and through
 * SDL and returns both surfaces for the same checks. The last test takes the longer way, from
 * scene objects through the UI renderer to the pixels.
 */
#include "../ui/UiFixture.hpp"
#include "PixelProbe.hpp"
#include "engine/render/SdlPainter.hpp"
#include "engine/render/SoftwareRenderer.hpp"
#include "engine/ui/UIRenderer.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::Vector2;
using engine::render::DrawCommand;
using engine::render::DrawList;
using engine::render::GradientDirection;
using engine::render::SdlPainter;
using engine::render::SdlRendererPtr;
using engine::render::SoftwareRenderer;
using engine::render::Sprite;
using engine::render::SpritePtr;
using engine::render::SurfacePtr;
using rendertest::Near;
using rendertest::PixelAt;
using rendertest::Rgba;

constexpr int kSize = 400;
constexpr Color kBackground{0.1f, 0.1f, 0.2f, 1.0f};
// kBackground in bytes: 0.1 * 255 = 25.5, rounded up to 26, and 0.2 * 255 = 51.
const Rgba kBackgroundPixel{26, 26, 51, 255};
constexpr Color kGold{1.0f, 0.8f, 0.2f, 1.0f};
// kGold in bytes: 0.8 * 255 = 204 and 0.2 * 255 = 51.
const Rgba kGoldPixel{255, 204, 51, 255};

SpritePtr Shape(Sprite::Kind kind, float cornerRadius = 0.0f) {
    auto sprite = std::make_shared<Sprite>();
    sprite->kind = kind;
    sprite->cornerRadius = cornerRadius;
    return sprite;
}

// A chain line: `length` pixels from `pivot`, the middle of its bottom edge before the
// turn, out along `along` (a unit vector, y down) after it.
struct Bar {
    Vector2 pivot;
    // Has to have length 1, or the distances given to At would not be pixels.
    Vector2 along;
    float length;
    float width;

    // The second term is the axis turned by a quarter, so `aside` runs across the bar. For a bar
    // pointing up, along {0, -1}, it becomes {1, 0}: a positive value lies to the right. Negative
    // distances lie behind the pivot.
    Vector2 At(float distance, float aside = 0.0f) const {
        return pivot + along * distance + Vector2{-along.y, along.x} * aside;
    }

    // The rect is the bar before its turn, upright and placed around the turned bar's centre,
    // because the rotation is applied about the rect's centre. A bar from (200, 200) to the right,
    // 150 long and 12 wide, has its centre at (275, 200) and so the rect {269, 125, 12, 150}. The
    // rotation isn't derived from `along`; the caller has to pass the one that fits.
    DrawCommand Command(float rotation, Color color, SpritePtr sprite = nullptr) const {
        const Vector2 centre = At(length / 2);
        DrawCommand command;
        command.rect = {centre.x - width / 2, centre.y - length / 2, width, length};
        command.rotationDegrees = rotation;
        command.color = color;
        command.sprite = std::move(sprite);
        return command;
    }
};

Rgba PixelUnder(const SDL_Surface& surface, Vector2 point) {
    // Pixel n covers n up to n + 1, hence floor; a bare cast would round -0.5 to pixel 0. There is
    // no bounds check, so the point must lie on the surface.
    return PixelAt(surface, static_cast<int>(std::floor(point.x)), static_cast<int>(std::floor(point.y)));
}

// Its colour along its axis; the background just beside it and just past either end.
void ExpectBar(const SDL_Surface& surface, const Bar& bar, Rgba colour) {
    // Stays 5% away from both ends: on a bar of 150 pixels the outermost samples are 7.5 pixels
    // in, clear of softened edges and rounded corners.
    for (const float share : {0.05f, 0.25f, 0.5f, 0.75f, 0.95f}) {
        const float distance = bar.length * share;
        EXPECT_TRUE(Near(PixelUnder(surface, bar.At(distance)), colour))
            << "on the axis at " << distance << ": " << PixelUnder(surface, bar.At(distance));
        // Three pixels beyond either long edge, far enough out to miss the partly covered pixels
        // of the edge itself.
        for (const float aside : {-bar.width / 2 - 3, bar.width / 2 + 3}) {
            EXPECT_TRUE(Near(PixelUnder(surface, bar.At(distance, aside)), kBackgroundPixel))
                << "beside it at " << distance << ", " << aside;
        }
    }
    EXPECT_TRUE(Near(PixelUnder(surface, bar.At(-3)), kBackgroundPixel)) << "behind the pivot";
    EXPECT_TRUE(Near(PixelUnder(surface, bar.At(bar.length + 3)), kBackgroundPixel)) << "past the end";
}

// The off-screen target draws turned images itself; the window's path, an SDL renderer
// without a canvas, hands them to SDL as triangles. Both must agree.
class BothTargets : public ::testing::Test {
protected:
    BothTargets() { throughSdl.SetReferenceScale(SdlPainter::ReferenceScaleFor(kSize)); }

    // Points at a surface the fixture owns. The next Draw paints over it, so it has to be checked
    // before that.
    struct Target {
        const char* name;
        const SDL_Surface* surface;
    };

    std::vector<Target> Draw(const std::vector<DrawCommand>& commands) {
        DrawList list;
        DrawCommand background;
        background.rect = {0, 0, kSize, kSize};
        background.color = kBackground;
        // The background goes in as the first command and covers the target, so the black clear
        // colour should not show anywhere.
        list.Add(background);
        for (const DrawCommand& command : commands) {
            list.Add(command);
        }
        offScreen.Render(list, Color::Black());
        throughSdl.Paint(list, Color::Black());
        // Makes SDL carry out any batched drawing before the surface is read.
        SDL_RenderFlush(sdlRenderer.get());
        return {{"off-screen", &offScreen.Surface()}, {"window path", sdlSurface.get()}};
    }

    SoftwareRenderer offScreen{kSize, kSize};
    // These three members depend on their order: the renderer draws into the surface and the
    // painter uses the renderer, so each is built after, and destroyed before, the one it needs.
    SurfacePtr sdlSurface{SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888)};
    SdlRendererPtr sdlRenderer{SDL_CreateSoftwareRenderer(sdlSurface.get())};
    SdlPainter throughSdl{sdlRenderer.get(), engine::Resources::DefaultRoot()};
};

TEST_F(BothTargets, TurnedBarLiesAlongItsAxisInItsColour) {
    struct Direction {
        const char* name;
        float rotation;
        Vector2 along;
    };
    // For a rotation r, counter-clockwise in degrees, the bar points along (-sin r, -cos r) with y
    // down. At -135 that is (0.70711, 0.70711), down and to the right; a new row must keep to
    // this.
    const Direction directions[] = {
        {"up", 0.0f, {0, -1}},
        {"right", -90.0f, {1, 0}},
        {"up and right", -45.0f, {0.70711f, -0.70711f}},
        {"down and right", -135.0f, {0.70711f, 0.70711f}},
        {"chain line", -164.7f, {0.26387f, 0.96456f}},
    };
    struct Look {
        const char* name;
        Color color;
        SpritePtr sprite;
        Rgba expected;
    };
    // The translucent looks expect half gold over the background: red (255 + 26) / 2 = 140.5,
    // taken as 141, green (204 + 26) / 2 = 115, and blue 51, which both colours share.
    const Look looks[] = {
        {"no sprite", kGold, nullptr, kGoldPixel},
        {"solid sprite", kGold, Shape(Sprite::Kind::Solid), kGoldPixel},
        {"rounded rectangle", kGold, Shape(Sprite::Kind::RoundedRect, 10), kGoldPixel},
        {"translucent", {1.0f, 0.8f, 0.2f, 0.5f}, nullptr, {141, 115, 51, 255}},
        {"translucent rounded rectangle",
         {1.0f, 0.8f, 0.2f, 0.5f},
         Shape(Sprite::Kind::RoundedRect, 10),
         {141, 115, 51, 255}},
    };
    for (const Direction& direction : directions) {
        for (const Look& look : looks) {
            // Starts in the middle of the target, so 150 pixels fit in every direction and the
            // samples past the end stay on the surface.
            const Bar bar{{200, 200}, direction.along, 150, 12};
            for (const auto& [name, surface] :
                 Draw({bar.Command(direction.rotation, look.color, look.sprite)})) {
                SCOPED_TRACE(std::string(direction.name) + ", " + look.name + ", " + name);
                ExpectBar(*surface, bar, look.expected);
            }
        }
    }
}

TEST_F(BothTargets, GradientTurnsWithTheImage) {
    // Turned to point right, the image's top (where a vertical gradient starts) is its right end.
    const Bar bar{{100, 200}, {1, 0}, 200, 40};
    // Before the turn the rect is {180, 100, 40, 200}; its top edge at y 100 ends up at x 300.
    DrawCommand command = bar.Command(-90, Color::White());
    command.gradient = GradientDirection::Vertical;
    command.gradientFrom = {1, 0, 0, 1};
    command.gradientTo = {0, 0, 1, 1};
    for (const auto& [name, surface] : Draw({command})) {
        SCOPED_TRACE(name);
        // Five pixels short of the red end the blend has gone about 5 / 200 of its way: red is
        // near 249 and blue near 6. The other end mirrors this.
        const Rgba nearEnd = PixelUnder(*surface, bar.At(195));
        const Rgba nearPivot = PixelUnder(*surface, bar.At(5));
        EXPECT_GT(nearEnd.r, 240) << nearEnd;
        EXPECT_LT(nearEnd.b, 15) << nearEnd;
        EXPECT_GT(nearPivot.b, 240) << nearPivot;
        EXPECT_LT(nearPivot.r, 15) << nearPivot;
    }
}

TEST(RotatedImageTest, OffScreenEdgesAreAntiAliased) {
    SoftwareRenderer renderer(kSize, kSize);
    const Bar bar{{100, 300}, {0.70711f, -0.70711f}, 250, 20};
    DrawList list;
    list.Add(bar.Command(-45, kGold));
    renderer.Render(list, Color::Black());

    // Across an edge at 45 degrees pixels are partly covered, whatever the sub-pixel offset.
    int between = 0;
    // The edge lies at 10, half the width. Twenty samples, from 5 to 14.5, cross it in steps of
    // half a pixel.
    for (float aside = 5; aside < 15; aside += 0.5f) {
        const Rgba pixel = PixelUnder(renderer.Surface(), bar.At(125, aside));
        // Gold has red 255 and the clear colour 0, so a value from 31 to 224 means partial
        // coverage.
        between += pixel.r > 30 && pixel.r < 225 ? 1 : 0;
    }
    EXPECT_GE(between, 2);
}

// The game's canvas is 720 x 1280 units on a 1080 x 1920 target: a chain line of 14 x 834
// units on a bottom-centre pivot, turned by -164.7 degrees, reaches down from its pivot.
class ScaledCanvas : public testsupport::UiFixture {};

TEST_F(ScaledCanvas, ChainLineIsDrawnFromItsPivot) {
    engine::SceneObject& canvas = MakeCanvas("Game");
    // Gives 1080 / 720 = 1920 / 1280 = 1.5 pixels a unit, the same in both directions.
    canvas.GetComponent<engine::ui::Canvas>()->SetReferenceResolution({720, 1280});
    MakeBox(canvas, "Backdrop", {360, 640}, {720, 1280})
        .GetComponent<engine::ui::Image>()
        ->SetColor(kBackground);
    engine::SceneObject& line = MakeBox(canvas, "Connection", {200, 1200}, {14, 834});
    auto& rect = RectOf(line);
    // With the pivot in the middle of the bottom edge, the position (200, 1200) names the point
    // about which the line turns.
    rect.SetPivot({0.5f, 0.0f});
    rect.SetLocalEulerAngles({0, 0, -164.7f});
    line.GetComponent<engine::ui::Image>()->SetColor(kGold);

    DrawList list;
    engine.System<engine::ui::UIRenderer>().Build(list);
    // The default size is the 1080 x 1920 target that the expected numbers are based on.
    SoftwareRenderer renderer;
    renderer.Render(list, Color::Black());

    // The pivot at 1.5 px a unit, y flipped; the line 21 px wide and 1251 px long.
    const Bar bar{{300, 1920 - 1800}, {0.26387f, 0.96456f}, 1251, 21};
    // The far end lies at about (630, 1327), so all the samples fall on the target.
    ExpectBar(renderer.Surface(), bar, kGoldPixel);
}

} // namespace
