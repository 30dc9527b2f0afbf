/*
 * Turns text into styled runs, picks a font size and produces either a draw command or the boxes
 * of its links. Runs() caches the parse at the base font size, and the setters that affect it mark
 * the cache stale; RunsAt works on a copy, to which it applies size, pixel scale and colour.
 * Drawing and link lookup use the same fitting and scaling, so that link boxes follow the drawn
 * text.
 */
#include "engine/ui/Label.hpp"

#include "engine/Engine.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/UIRenderer.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Label::SetText(std::string text) {
    if (text != _text) {
        _text = std::move(text);
        _runsChanged = true;
    }
}

void Label::SetRichText(bool on) {
    _richText = on;
    _runsChanged = true;
}

void Label::SetFontSize(float size) {
    _fontSize = size;
    _runsChanged = true;
}

void Label::SetBold(bool on) {
    _bold = on;
    _runsChanged = true;
}

// Parses on demand, so several setter calls cost one parse at the next read. The returned
// reference is to the cache, whose contents are replaced by the first call after a change.
const std::vector<render::TextRun>& Label::Runs() const {
    if (_runsChanged) {
        render::TextRun base;
        base.size = _fontSize;
        base.bold = _bold;
        _runs = _richText ? RichText::Parse(_text, base) : RichText::Plain(_text, base);
        _runsChanged = false;
    }
    return _runs;
}

Vector2 Label::PreferredSize() const {
    return GetEngine().System<UIRenderer>().Measurer().Measure(Runs(), 0.0f, false);
}

float Label::FittedFontSize(Vector2 size, const render::ITextMeasurer& measurer) const {
    if (!_autoSize) {
        return _fontSize;
    }
    const auto fits = [&](float candidate) {
        const Vector2 used = measurer.Measure(RunsAt(candidate, 1.0f, 1.0f), size.x, _wrap);
        return used.x <= size.x && used.y <= size.y;
    };
    // Whole sizes only, so that a label does not shimmer while its rect animates.
    int low = static_cast<int>(std::ceil(_fontSizeMin));
    int high = static_cast<int>(std::floor(_fontSizeMax));
    // The minimum is returned even when the text overflows at that size. Past this check, low is
    // known to fit, and the search keeps it so.
    if (low >= high || !fits(static_cast<float>(low))) {
        return static_cast<float>(low);
    }
    while (low < high) {
        // Rounding up keeps the loop moving: with 20 and 21 left it tries 21, whereas rounding
        // down would try 20 again and again. From 18 to 72 the first try is 45, leaving 45 to 72
        // if it fits and 18 to 44 if not.
        const int middle = (low + high + 1) / 2;
        if (fits(static_cast<float>(middle))) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return static_cast<float>(low);
}

std::vector<render::TextRun> Label::RunsAt(float size, float pixelScale, float alpha) const {
    std::vector<render::TextRun> runs = Runs();
    // A ratio keeps the proportions between runs of different sizes. With a base size of 32, a
    // fitted size of 16 and a pixel scale of 2, the factor is 1.
    const float factor = size / _fontSize * pixelScale;
    const Color tint = GetColor();
    for (render::TextRun& run : runs) {
        run.size *= factor;
        run.color = {run.color.r * tint.r, run.color.g * tint.g, run.color.b * tint.b,
                     run.color.a * tint.a * alpha};
    }
    return runs;
}

std::vector<Label::LinkBox> Label::Links() const {
    std::vector<LinkBox> links;
    const auto* rectTransform = RectTransform::Of(Owner());
    if (rectTransform == nullptr ||
        std::none_of(Runs().begin(), Runs().end(),
                     [](const render::TextRun& run) { return !run.link.empty(); })) {
        return links;
    }
    // Laid out in screen pixels, as drawn, then brought back to local units.
    const RectPlacement placement = rectTransform->Placement();
    const engine::Rect& local = placement.rect;
    const render::ITextMeasurer& measurer = GetEngine().System<UIRenderer>().Measurer();
    const float pixels = rectTransform->ScaleFactor() * placement.world.ScaleY();
    if (pixels <= 0) {
        return links;
    }
    const float size = FittedFontSize({local.width, local.height}, measurer);
    const std::vector<render::TextRun> runs = RunsAt(size, pixels, 1.0f);
    for (const render::TextBox& piece :
         measurer.Boxes(runs, {local.width * pixels, local.height * pixels}, _alignment, _wrap)) {
        const std::string& id = runs[piece.run].link;
        if (id.empty()) {
            continue;
        }
        const engine::Rect& box = piece.box;
        // Boxes are measured down from the top in pixels, local space up from the bottom in units.
        // In a rect at y 0 and 100 high, with 2 pixels per unit, a box at y 20 and 40 high lands
        // at 100 - 60 / 2 = 70 with height 20.
        links.push_back({id,
                         {local.x + box.x / pixels, local.y + local.height - (box.y + box.height) / pixels,
                          box.width / pixels, box.height / pixels}});
    }
    return links;
}

std::optional<std::string> Label::LinkAt(Vector2 localPoint) const {
    for (const LinkBox& link : Links()) {
        if (link.rect.Contains(localPoint)) {
            return link.id;
        }
    }
    return std::nullopt;
}

bool Label::BuildCommand(const GraphicContext& context, render::DrawCommand& command) const {
    if (Runs().empty()) {
        return false;
    }
    const engine::Rect& local = context.placement.rect;
    const render::ITextMeasurer& measurer = *context.measurer;
    const float size = FittedFontSize({local.width, local.height}, measurer);
    command.kind = render::DrawCommand::Kind::Text;
    context.PlaceOnScreen(local, command);
    // The label's red, green and blue are already multiplied into the runs, so the command carries
    // white.
    command.color = Color{1, 1, 1, GetColor().a * context.alpha};
    command.runs = RunsAt(size, context.scaleFactor * context.placement.world.ScaleY(), context.alpha);
    command.align = _alignment;
    command.wrap = _wrap;
    return command.color.a > 0;
}

} // namespace engine::ui
