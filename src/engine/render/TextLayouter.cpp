/*
 * Turns runs of text and inline pictures into measured lines. Layout first looks for a cached
 * result; on a miss it cuts the runs into pieces, measures them with the fonts and feeds them to a
 * Builder, which appends to the last line of the layout. A piece's height on its line is settled
 * when the line closes, because a taller font may still join it. Finish has to follow the last
 * piece, since it closes the last line and adds up the total size.
 */
#include "engine/render/TextLayouter.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace engine::render {
namespace {

// Empty parts are kept: "a\n\nb" gives "a", "" and "b", and an empty text gives one empty part, so
// blank lines survive. The parts are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx), so a two-byte letter
// counts once.
std::size_t CodePoints(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

// Collects pieces into lines; a line's height and baseline come from the tallest font
// that touched it, so an empty line still takes its run's line height.
class TextLayouter::Builder {
public:
    // The first line exists from the start, so back() is valid in the methods below, and a label
    // without runs still gets one line, of zero height.
    explicit Builder(TextLayout& layout) : _layout(layout) { _layout.lines.emplace_back(); }

    float X() const { return _layout.lines.back().width; }
    bool LineEmpty() const { return _layout.lines.back().pieces.empty(); }

    // Raises the open line to the font's size without adding a piece, which is how a blank line
    // gets its height.
    void Touch(const Metrics& metrics) {
        _ascent = std::max(_ascent, metrics.ascent);
        _layout.lines.back().height = std::max(_layout.lines.back().height, metrics.lineSkip);
    }

    void Add(TextPiece piece, const Metrics& metrics) {
        Touch(metrics);
        TextLine& line = _layout.lines.back();
        piece.x = line.width;
        piece.y = metrics.ascent; // baseline offset, made final when the line closes
        line.width += piece.width;
        line.pieces.push_back(std::move(piece));
    }

    // The ascent starts over with the line; otherwise a large font above would push smaller text
    // down on the lines below it.
    void NewLine() {
        Close();
        _layout.lines.emplace_back();
        _ascent = 0.0f;
    }

    void Finish() {
        Close();
        _layout.size = {};
        for (const TextLine& line : _layout.lines) {
            _layout.size.x = std::max(_layout.size.x, line.width);
            _layout.size.y += line.height;
        }
    }

private:
    void Close() {
        for (TextPiece& piece : _layout.lines.back().pieces) {
            // With a line ascent of 30, a piece whose own ascent is 20 moves down by 10, onto the
            // shared baseline. This overwrites the stored ascent, so a line must be closed just
            // once.
            piece.y = _ascent - piece.y;
        }
    }

    TextLayout& _layout;
    float _ascent = 0.0f;
};

TextLayouter::TextLayouter(FontLibrary& fonts, PictureAspect pictureAspect)
    : _fonts(fonts), _pictureAspect(std::move(pictureAspect)) {}

// Rounds to whole pixels, as fonts are opened by whole size, and keeps tiny or negative sizes at
// 1.
int TextLayouter::PixelSize(const TextRun& run) {
    return std::max(1, static_cast<int>(std::lround(run.size)));
}

TextLayouter::Metrics TextLayouter::MetricsOf(bool bold, int pixelSize) {
    if (TTF_Font* font = _fonts.Get(bold, pixelSize)) {
        return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(TTF_FontHeight(font)),
                static_cast<float>(TTF_FontLineSkip(font))};
    }
    // Without a font, fixed proportions keep layout working: 100 pixels gives an ascent of 93 and
    // a line height of 117.
    const auto size = static_cast<float>(pixelSize);
    return {size * 0.93f, size * 1.17f, size * 1.17f};
}

float TextLayouter::TextWidth(const std::string& text, bool bold, int pixelSize) {
    if (TTF_Font* font = _fonts.Get(bold, pixelSize)) {
        int width = 0;
        int height = 0;
        if (TTF_SizeUTF8(font, text.c_str(), &width, &height) == 0) {
            return static_cast<float>(width);
        }
    }
    // Estimate used when there is no font or SDL_ttf cannot measure the text: 5 code points at 20
    // pixels come to 55.
    return static_cast<float>(CodePoints(text)) * static_cast<float>(pixelSize) * 0.55f;
}

// Holds what the layout depends on: wrapping width, pixel size, weight, sprite and text, with
// control characters as separators. A run field that begins to affect layout must be added here,
// or a label could get another one's cached lines.
std::string TextLayouter::CacheKey(const std::vector<TextRun>& runs, float maxWidth, bool wrap) {
    // Widths count in sixteenths of a pixel, so 100.5 becomes 1608 and nearly equal widths share
    // an entry. Without wrapping the width has no effect and is left out.
    std::string key = wrap ? std::to_string(std::lround(maxWidth * 16)) : "-";
    for (const TextRun& run : runs) {
        key += '\x1e';
        key += std::to_string(PixelSize(run));
        key += run.bold ? 'b' : 'r';
        key += run.sprite;
        key += '\x1f';
        key += run.text;
    }
    return key;
}

const TextLayout& TextLayouter::Layout(const std::vector<TextRun>& runs, float maxWidth, bool wrap) {
    _cache.EndFrame();
    const std::string key = CacheKey(runs, maxWidth, wrap);
    if (const TextLayout* cached = _cache.Find(key)) {
        return *cached;
    }
    TextLayout layout;
    Builder builder(layout);
    // A width of zero or less turns wrapping off even when it was asked for.
    const bool wrapping = wrap && maxWidth > 0.0f;
    // An empty line takes a picture of any width, so one wider than the limit overflows instead of
    // leaving a blank line above it.
    const auto fits = [&](float width) {
        return !wrapping || builder.X() + width <= maxWidth || builder.LineEmpty();
    };

    for (std::size_t index = 0; index < runs.size(); ++index) {
        const TextRun& run = runs[index];
        const int pixelSize = PixelSize(run);
        const Metrics metrics = MetricsOf(run.bold, pixelSize);
        const auto piece = [&](std::string text, float width, bool picture) {
            return TextPiece{0,       0,        width,    metrics.height, index, std::move(text),
                             picture, run.bold, pixelSize};
        };

        // A run with a sprite becomes a picture and its text is skipped. It is as tall as the
        // font, and square when its aspect is unknown: height 40 and aspect 1.5 give a width of
        // 60.
        if (!run.sprite.empty()) {
            const float width = metrics.height * _pictureAspect(run.sprite).value_or(1.0f);
            if (!fits(width)) {
                builder.NewLine();
            }
            builder.Add(piece(run.sprite, width, true), metrics);
            continue;
        }

        const auto segments = Split(run.text, '\n');
        for (std::size_t s = 0; s < segments.size(); ++s) {
            if (s > 0) {
                builder.Touch(metrics);
                builder.NewLine();
            }
            // An empty segment adds no piece, so this is what gives its line a height.
            builder.Touch(metrics);
            if (!wrapping) {
                if (!segments[s].empty()) {
                    std::string text(segments[s]);
                    const float width = TextWidth(text, run.bold, pixelSize);
                    builder.Add(piece(std::move(text), width, false), metrics);
                }
                continue;
            }
            // Words gathered for the open line but not yet added to it. The whole string is
            // measured again with each word, so the spaces and any kerning between words count.
            std::string pending;
            for (const std::string_view word : Split(segments[s], ' ')) {
                std::string candidate =
                    pending.empty() ? std::string(word) : pending + ' ' + std::string(word);
                const float width = TextWidth(candidate, run.bold, pixelSize);
                // The first word of an empty line is taken even when it is too wide, since words
                // are not split. At a limit of 100, if "aaa" measures 60 and "aaa bbb" 125, "aaa"
                // is added and "bbb" starts the next line.
                if (builder.X() + width <= maxWidth || (pending.empty() && builder.LineEmpty())) {
                    pending = std::move(candidate);
                    continue;
                }
                if (!pending.empty()) {
                    const float pendingWidth = TextWidth(pending, run.bold, pixelSize);
                    builder.Add(piece(std::move(pending), pendingWidth, false), metrics);
                }
                // The space at the break is dropped. When an earlier run filled the line,
                // `pending` may be empty and the break comes before this run's first word.
                builder.NewLine();
                builder.Touch(metrics);
                pending = std::string(word);
            }
            // The line stays open after this, so the next run continues beside it.
            if (!pending.empty()) {
                const float width = TextWidth(pending, run.bold, pixelSize);
                builder.Add(piece(std::move(pending), width, false), metrics);
            }
        }
    }
    builder.Finish();
    // Counted before the next line moves the layout away.
    const std::size_t bytes = BytesOf(layout) + key.size();
    return _cache.Insert(key, std::move(layout), bytes);
}

// An estimate for the cache's budget: text counts by its length, not by the memory its string
// reserves.
std::size_t TextLayouter::BytesOf(const TextLayout& layout) {
    std::size_t bytes = sizeof(TextLayout);
    for (const TextLine& line : layout.lines) {
        bytes += sizeof(TextLine);
        for (const TextPiece& piece : line.pieces) {
            bytes += sizeof(TextPiece) + piece.text.size();
        }
    }
    return bytes;
}

} // namespace engine::render
