#include "engine/ui/FixedAdvanceMeasurer.hpp"

#include <algorithm>

namespace engine::ui {

Vector2 FixedAdvanceMeasurer::Measure(const std::vector<render::TextRun>& runs, float maxWidth,
                                      bool wrap) const {
    float widest = 0;
    float height = 0;
    float lineWidth = 0;
    float lineSize = 0;
    bool lineUsed = false;
    const auto endLine = [&] {
        widest = std::max(widest, lineWidth);
        height += lineSize * _lineHeight;
        lineWidth = 0;
        lineSize = 0;
        lineUsed = false;
    };
    const auto place = [&](float advance, float size) {
        if (wrap && maxWidth > 0 && lineUsed && lineWidth + advance > maxWidth) {
            endLine();
        }
        lineWidth += advance;
        lineSize = std::max(lineSize, size);
        lineUsed = true;
    };
    for (const render::TextRun& run : runs) {
        if (!run.sprite.empty()) {
            place(run.size, run.size);
            continue;
        }
        for (const char c : run.text) {
            if (c == '\n') {
                lineSize = std::max(lineSize, run.size);
                endLine();
            } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) { // one advance per code point
                place(run.size * _advance, run.size);
            }
        }
    }
    if (lineUsed || lineSize > 0) {
        endLine();
    }
    return {widest, height};
}

} // namespace engine::ui
