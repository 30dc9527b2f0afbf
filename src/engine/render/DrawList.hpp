#pragma once

#include "engine/Math.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {

// A picture the renderer can draw: procedural shapes are described, files are loaded
// by the backend on first use and cached by key.
struct Sprite {
    // CircleHole: the rect filled but for the ellipse inside it (a round cut-out).
    enum class Kind { Solid, RoundedRect, Circle, Ring, VerticalGradient, File, CircleHole };
    Kind kind = Kind::Solid;
    float cornerRadius = 0.0f;     // RoundedRect, in units of the canvas that draws it
    float thickness = 0.0f;        // Ring, fraction of the radius (0..1)
    Color top = Color::White();    // VerticalGradient
    Color bottom = Color::White(); // VerticalGradient
    std::string path;              // File (PNG), relative to the resource folder
    float nativeWidth = 0.0f;      // File: filled in by the backend when loaded
    float nativeHeight = 0.0f;

    std::string Key() const;
};
using SpritePtr = std::shared_ptr<const Sprite>;

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
// A two-colour blend across an image or a text rect, multiplied with its colour.
enum class GradientDirection { None, Vertical, Horizontal };

// One styled run of a label after rich-text parsing.
struct TextRun {
    std::string text; // UTF-8, no markup; "\n" breaks lines
    Color color = Color::White();
    float size = 32.0f; // font size in pixels of the space it is measured or drawn in
    bool bold = false;
    std::string sprite; // an inline picture instead of text when not empty
    std::string link;   // the id of the link the run belongs to, when not empty

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Where a stretch of one run lies once a text is laid out and aligned in an area: in
// the area's space, y down from its top-left corner.
struct TextBox {
    std::size_t run = 0;
    Rect box;
};

// Everything is in screen pixels of the render target, y down, origin top-left:
// the UI layer converts from its canvas space before drawing. Images: a null sprite is
// a solid rectangle; fills grow from the left (horizontal), from the bottom (vertical)
// or clockwise from the top (radial). Text: the runs carry their final colours (`color` with
// zero alpha hides the label).
struct DrawCommand {
    enum class Kind { Image, Text, Line, PushClip, PopClip };
    Kind kind = Kind::Image;
    Rect rect; // target rectangle (x, y = top-left)
    Color color = Color::White();
    SpritePtr sprite; // Image; null draws a solid rectangle
    FillMethod fill = FillMethod::None;
    float fillAmount = 1.0f;
    float rotationDegrees = 0.0f; // Image: about the rect centre, counter-clockwise
    // Image: target pixels per unit of the sprite's lengths (its corner radius); 0 takes
    // the target's reference scale.
    float pixelsPerUnit = 0.0f;
    // Image, Text: the element's own transform scale, 1 at rest. Pictures of a scaled
    // element (a scale or punch tween, mostly) come in a few sizes only.
    Vector2 scale{1.0f, 1.0f};
    std::vector<TextRun> runs; // Text
    TextAlign align = TextAlign::Center;
    bool wrap = false;
    Vector2 from; // Line
    Vector2 to;
    float width = 1.0f;
    GradientDirection gradient = GradientDirection::None; // Image, Text
    Color gradientFrom = Color::White();                  // top or left
    Color gradientTo = Color::White();                    // bottom or right

    // Sprites compare by identity: a graphic keeps its sprite from frame to frame.
    friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

class DrawList {
public:
    void Clear() { _commands.clear(); }
    void Add(DrawCommand command) { _commands.push_back(std::move(command)); }
    const std::vector<DrawCommand>& Commands() const { return _commands; }
    // The same commands: the same picture, so a loop may skip drawing it again.
    friend bool operator==(const DrawList&, const DrawList&) = default;

private:
    std::vector<DrawCommand> _commands;
};

// Size of laid-out text, in the same pixels as the draw list. The UI layer asks the
// renderer's measurer so that labels can size and place themselves.
class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    virtual Vector2 Measure(const std::vector<TextRun>& runs, float maxWidth, bool wrap) const = 0;
    // The boxes of the runs' stretches as drawn in an area of `size` with `align`, so a
    // point can be traced back to the run under it.
    virtual std::vector<TextBox> Boxes(const std::vector<TextRun>& runs, Vector2 size, TextAlign align,
                                       bool wrap) const = 0;
};

// A render target: the desktop window or an off-screen picture for headless runs.
class IRenderer : public ITextMeasurer {
public:
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void Render(const DrawList& list, Color clearColor) = 0;
    // Writes the last rendered frame as a PNG. False (and a log line) on failure.
    virtual bool SaveScreenshot(const std::string& path) const = 0;
};

} // namespace engine::render
