#pragma once

#include "engine/Math.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/ui/Graphic.hpp"

#include <optional>
#include <string>
#include <vector>

namespace engine::ui {

// Text in a rect, with the RichText markup unless richText is off. Sizes are in
// reference units; with autoSize the font shrinks (down to fontSizeMin) or grows (up to
// fontSizeMax) to the largest whole size that fits the rect. Colours of <color> tags are
// multiplied by the label's colour, so a white label shows them as written and fading
// the label fades them too.
class Label : public Graphic {
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    bool GetRichText() const { return _richText; }
    void SetRichText(bool on);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    bool Bold() const { return _bold; }
    void SetBold(bool on);
    render::TextAlign Alignment() const { return _alignment; }
    void SetAlignment(render::TextAlign alignment) { _alignment = alignment; }
    bool WordWrapping() const { return _wrap; }
    void SetWordWrapping(bool on) { _wrap = on; }
    bool AutoSize() const { return _autoSize; }
    void SetAutoSize(bool on) { _autoSize = on; }
    float FontSizeMin() const { return _fontSizeMin; }
    float FontSizeMax() const { return _fontSizeMax; }
    void SetFontSizeRange(float min, float max) { _fontSizeMin = min, _fontSizeMax = max; }

    // The parsed runs at fontSize, before the label's colour is applied.
    const std::vector<render::TextRun>& Runs() const;
    // The size the text takes on one line per break, in reference units.
    Vector2 PreferredSize() const;
    // The font size drawn in a rect of `size`: fontSize, or the fitted one with autoSize.
    float FittedFontSize(Vector2 size, const render::ITextMeasurer& measurer) const;

    // Where the text's <link> runs are drawn: in the label's local space (the rect's, y
    // up), one rect per stretch of a link on a line.
    struct LinkBox {
        std::string id;
        engine::Rect rect;
    };
    std::vector<LinkBox> Links() const;
    // The id of the link under a point of local space, if any.
    std::optional<std::string> LinkAt(Vector2 localPoint) const;

    bool BuildCommand(const GraphicContext& context, render::DrawCommand& command) const override;

private:
    std::vector<render::TextRun> RunsAt(float size, float pixelScale, float alpha) const;

    std::string _text;
    bool _richText = true;
    float _fontSize = 32.0f;
    bool _bold = false;
    render::TextAlign _alignment = render::TextAlign::TopLeft;
    bool _wrap = true;
    bool _autoSize = false;
    float _fontSizeMin = 18.0f;
    float _fontSizeMax = 72.0f;
    mutable std::vector<render::TextRun> _runs;
    mutable bool _runsChanged = true;
};

} // namespace engine::ui
