#pragma once

#include "engine/render/DrawList.hpp"

namespace engine::ui {

// Text measured as if every character (and inline picture) had the same advance: a
// fraction of its font size. The UI falls back on it until a renderer provides real
// font metrics, and tests and benchmarks use it for sizes they can predict.
class FixedAdvanceMeasurer : public render::ITextMeasurer {
public:
    explicit FixedAdvanceMeasurer(float advance = 0.5f, float lineHeight = 1.2f)
        : _advance(advance), _lineHeight(lineHeight) {}

    // Wrapping breaks at the character that would pass maxWidth (no word breaking).
    Vector2 Measure(const std::vector<render::TextRun>& runs, float maxWidth, bool wrap) const override;
    std::vector<render::TextBox> Boxes(const std::vector<render::TextRun>& runs, Vector2 size,
                                       render::TextAlign align, bool wrap) const override;

private:
    float _advance;
    float _lineHeight;
};

} // namespace engine::ui
