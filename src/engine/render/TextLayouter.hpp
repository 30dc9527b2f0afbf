#pragma once

#include "engine/render/DrawList.hpp"
#include "engine/render/FontLibrary.hpp"
#include "engine/render/FrameCache.hpp"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace engine::render {

// One piece of a laid-out label: a stretch of one run on one line, or an inline picture.
struct TextPiece {
    float x = 0.0f; // from the start of its line
    float y = 0.0f; // from the top of its line (pieces share the line's baseline)
    float width = 0.0f;
    float height = 0.0f;
    std::size_t run = 0;
    std::string text; // the picture's name for a picture
    bool picture = false;
    bool bold = false;
    int pixelSize = 0;
};

struct TextLine {
    float width = 0.0f;
    float height = 0.0f;
    std::vector<TextPiece> pieces;
};

struct TextLayout {
    std::vector<TextLine> lines;
    Vector2 size;
};

// Breaks runs into lines (at "\n", and at spaces when wrapping to a width) and measures
// them; layouts are cached by content, so measuring and drawing the same label every
// frame costs a lookup. Drawing and measuring share this, so they always agree.
class TextLayouter {
public:
    // Width over height of an inline picture, when it can be loaded.
    using PictureAspect = std::function<std::optional<float>(const std::string& name)>;

    TextLayouter(FontLibrary& fonts, PictureAspect pictureAspect);

    static int PixelSize(const TextRun& run);

    // `maxWidth` only matters when wrapping. The layout stays valid until the next call.
    const TextLayout& Layout(const std::vector<TextRun>& runs, float maxWidth, bool wrap);

    // Calls `each(piece, box)` for every piece of `layout` aligned in `area`, the box in
    // the area's space: drawing and hit tests place text alike.
    template <class Each>
    static void ForEachPlaced(const TextLayout& layout, const Rect& area, TextAlign align, Each&& each) {
        const auto cell = static_cast<int>(align);
        const float row = static_cast<float>(cell / 3) / 2.0f; // 0 top, 0.5 middle, 1 bottom
        const float column = static_cast<float>(cell % 3) / 2.0f;
        float lineTop = area.y + (area.height - layout.size.y) * row;
        for (const TextLine& line : layout.lines) {
            const float lineLeft = area.x + (area.width - line.width) * column;
            for (const TextPiece& piece : line.pieces) {
                each(piece, Rect{lineLeft + piece.x, lineTop + piece.y, piece.width, piece.height});
            }
            lineTop += line.height;
        }
    }

private:
    struct Metrics {
        float ascent = 0.0f;
        float height = 0.0f;
        float lineSkip = 0.0f;
    };
    class Builder;

    Metrics MetricsOf(bool bold, int pixelSize);
    float TextWidth(const std::string& text, bool bold, int pixelSize);
    static std::string CacheKey(const std::vector<TextRun>& runs, float maxWidth, bool wrap);

    FontLibrary& _fonts;
    PictureAspect _pictureAspect;
    static std::size_t BytesOf(const TextLayout& layout);

    // Layouts are small: this holds a few thousand. Each call is a "frame" of the cache
    // (measuring goes on between drawn frames, and headless runs may never draw), so
    // only the budget evicts, never idleness.
    static constexpr std::size_t kBudget = 1u << 20;
    FrameCache<TextLayout> _cache{kBudget, std::numeric_limits<std::uint64_t>::max()};
};

} // namespace engine::render
