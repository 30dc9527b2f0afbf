/*
 * Lays text out on lines using advances derived from font size alone. Measure and Boxes both run
 * LayOut, so they share the same rules for wrapping and line height; Measure sums up the lines,
 * while Boxes aligns them inside a given size and returns a box per piece.
 */
#include "engine/ui/FixedAdvanceMeasurer.hpp"

#include <algorithm>

namespace engine::ui {

namespace {

// The part of one run that sits on one line; x is relative to the line's left edge.
struct Piece {
    std::size_t run = 0;
    float x = 0;
    float width = 0;
};

struct Line {
    float width = 0;
    float size = 0; // the largest font size on the line
    std::vector<Piece> pieces;
};

// Lines of pieces, one piece per stretch of a run on a line.
std::vector<Line> LayOut(const std::vector<render::TextRun>& runs, float maxWidth, bool wrap,
                         float advanceFactor) {
    std::vector<Line> lines(1);
    bool lineUsed = false;
    const auto endLine = [&] {
        lines.emplace_back();
        lineUsed = false;
    };
    const auto place = [&](std::size_t run, float advance, float size) {
        // The lineUsed test lets a character wider than maxWidth stand alone instead of leaving an
        // empty line before it. With advances of 10 and a maxWidth of 35, three characters fit and
        // the fourth wraps.
        if (wrap && maxWidth > 0 && lineUsed && lines.back().width + advance > maxWidth) {
            endLine();
        }
        Line& line = lines.back();
        if (line.pieces.empty() || line.pieces.back().run != run) {
            line.pieces.push_back({run, line.width, 0});
        }
        line.pieces.back().width += advance;
        line.width += advance;
        line.size = std::max(line.size, size);
        lineUsed = true;
    };
    for (std::size_t index = 0; index < runs.size(); ++index) {
        const render::TextRun& run = runs[index];
        if (!run.sprite.empty()) {
            // A picture advances by the full font size, without advanceFactor, and any text in its
            // run is ignored.
            place(index, run.size, run.size);
            continue;
        }
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter
        // advances once.
        for (const char c : run.text) {
            if (c == '\n') {
                // Gives a blank line the height of the run that holds the newline.
                lines.back().size = std::max(lines.back().size, run.size);
                endLine();
            } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) { // one advance per code point
                place(index, run.size * advanceFactor, run.size);
            }
        }
    }
    // Drops the empty line after a final newline, so "ab\n" is one line high and empty input has
    // no lines.
    if (!lineUsed && lines.back().size <= 0) {
        lines.pop_back();
    }
    return lines;
}

} // namespace

Vector2 FixedAdvanceMeasurer::Measure(const std::vector<render::TextRun>& runs, float maxWidth,
                                      bool wrap) const {
    Vector2 size;
    for (const Line& line : LayOut(runs, maxWidth, wrap, _advance)) {
        size.x = std::max(size.x, line.width);
        size.y += line.size * _lineHeight;
    }
    return size;
}

std::vector<render::TextBox> FixedAdvanceMeasurer::Boxes(const std::vector<render::TextRun>& runs,
                                                         Vector2 size, render::TextAlign align,
                                                         bool wrap) const {
    // Wraps to the box width, so a box narrower than the widest measured line breaks the text
    // differently.
    const std::vector<Line> lines = LayOut(runs, size.x, wrap, _advance);
    const auto cell = static_cast<int>(align);
    // Relies on TextAlign counting row by row through a 3 by 3 grid: cell 5 gives row 0.5 and
    // column 1, which is middle height at the right edge.
    const float row = static_cast<float>(cell / 3) / 2.0f;
    const float column = static_cast<float>(cell % 3) / 2.0f;
    float used = 0;
    for (const Line& line : lines) {
        used += line.size * _lineHeight;
    }
    std::vector<render::TextBox> boxes;
    // With a height of 100 and 48 used, a row of 0.5 starts at 26; text taller than the box gives
    // a negative top.
    float lineTop = (size.y - used) * row;
    for (const Line& line : lines) {
        const float lineHeight = line.size * _lineHeight;
        const float lineLeft = (size.x - line.width) * column;
        for (const Piece& piece : line.pieces) {
            boxes.push_back({piece.run, Rect{lineLeft + piece.x, lineTop, piece.width, lineHeight}});
        }
        lineTop += lineHeight;
    }
    return boxes;
}

} // namespace engine::ui
