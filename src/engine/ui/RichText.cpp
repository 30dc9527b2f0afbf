/*
 * Turns label markup into a flat list of styled runs in one pass from left to right. Parse finds
 * each candidate between angle brackets, flushes the text before it and hands the body to
 * ApplyTag, which changes the Builder's style stack or adds a run. The Builder stamps the top
 * style on whatever is added, so nesting needs no recursion. A rejected tag raises no error: its
 * characters simply join the text that follows.
 */
#include "engine/ui/RichText.hpp"

#include <charconv>
#include <optional>
#include <string>

namespace engine::ui {

namespace {

std::optional<Color> ParseHexColor(std::string_view value) {
    // The lengths include the '#': 7 for RGB, 9 for RGBA.
    if (value.empty() || value.front() != '#' || (value.size() != 7 && value.size() != 9)) {
        return std::nullopt;
    }
    float channels[4] = {1, 1, 1, 1};
    // Three rounds for 7 characters, four for 9, so alpha keeps its initial 1 when not given.
    // "#FF8000" yields 255, 128 and 0, that is 1, about 0.502 and 0.
    for (std::size_t i = 0; i * 2 + 1 < value.size(); ++i) {
        unsigned byte = 0;
        const char* first = value.data() + 1 + i * 2;
        const auto [end, error] = std::from_chars(first, first + 2, byte, 16);
        // Parsing can stop early without an error, as in "1G", so the end must be checked as well.
        if (error != std::errc{} || end != first + 2) {
            return std::nullopt;
        }
        channels[i] = static_cast<float>(byte) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<float> ParseNumber(std::string_view value) {
    float number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The whole value must be used up: "12px" reads 12 but stops at the 'p' and is refused, as are
    // zero and negative sizes.
    if (error != std::errc{} || end != value.data() + value.size() || number <= 0) {
        return std::nullopt;
    }
    return number;
}

std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Keeps the open styles and their tag names in step: _styles holds one entry more than _tags, the
// base at the bottom. Pop gives up when _tags is empty, so the base is never removed and
// _styles.back() is valid throughout.
class Builder {
public:
    // The base's text is dropped because AddSprite copies the style whole and would otherwise
    // carry that text along.
    explicit Builder(const render::TextRun& base) : _styles{base} { _styles.back().text.clear(); }

    void AddText(std::string_view text) {
        if (text.empty()) {
            return;
        }
        const render::TextRun& style = _styles.back();
        if (!_runs.empty()) {
            render::TextRun& last = _runs.back();
            // Joins only with the run just before it; a sprite in between starts a new run. A
            // style field added to TextRun needs comparing here too, or differing text would be
            // merged.
            if (last.sprite.empty() && last.color == style.color && last.size == style.size &&
                last.bold == style.bold && last.link == style.link) {
                last.text += text;
                return;
            }
        }
        render::TextRun run = style;
        run.text = text;
        _runs.push_back(std::move(run));
    }

    void AddSprite(std::string_view name) {
        render::TextRun run = _styles.back();
        run.sprite = name;
        _runs.push_back(std::move(run));
    }

    void Push(render::TextRun style, std::string_view tag) {
        _styles.push_back(std::move(style));
        _tags.emplace_back(tag);
    }
    bool Pop(std::string_view tag) {
        // Only the innermost open tag can be closed. In "<b><size=20>x</b>" the closing tag fails,
        // stays as text, and both styles remain in force.
        if (_tags.empty() || _tags.back() != tag) {
            return false;
        }
        _tags.pop_back();
        _styles.pop_back();
        return true;
    }
    const render::TextRun& Current() const { return _styles.back(); }
    // Empties the builder, so it comes last.
    std::vector<render::TextRun> Take() { return std::move(_runs); }

private:
    std::vector<render::TextRun> _styles;
    std::vector<std::string> _tags;
    std::vector<render::TextRun> _runs;
};

// Applies one tag body (the text between < and >); false when it is not a tag we know.
bool ApplyTag(std::string_view tag, Builder& builder) {
    if (tag == "br") {
        builder.AddText("\n");
        return true;
    }
    if (!tag.empty() && tag.front() == '/') {
        return builder.Pop(tag.substr(1));
    }
    const std::size_t equals = tag.find('=');
    const std::string_view name = tag.substr(0, equals);
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view{} : tag.substr(equals + 1);
    // Starts from a copy of the current style, so a nested tag changes one property and inherits
    // the rest; popping brings back the former values.
    render::TextRun style = builder.Current();
    if (tag == "b") {
        style.bold = true;
        builder.Push(std::move(style), "b");
        return true;
    }
    if (name == "color") {
        const auto color = ParseHexColor(Unquote(value));
        if (!color) {
            return false;
        }
        style.color = *color;
        builder.Push(std::move(style), "color");
        return true;
    }
    if (name == "link") {
        const std::string_view id = Unquote(value);
        if (id.empty()) {
            return false;
        }
        style.link = id;
        builder.Push(std::move(style), "link");
        return true;
    }
    if (name == "size") {
        const auto size = ParseNumber(Unquote(value));
        if (!size) {
            return false;
        }
        style.size = *size;
        builder.Push(std::move(style), "size");
        return true;
    }
    // The unquoted number form. "sprite name=X" also contains '=', but its name part is "sprite
    // name", so it passes on to the prefix test below.
    if (name == "sprite" && equals != std::string_view::npos) {
        if (value.empty() || value.find_first_not_of("0123456789") != std::string_view::npos) {
            return false;
        }
        builder.AddSprite(value);
        return true;
    }
    constexpr std::string_view kSpriteName = "sprite name=";
    if (tag.starts_with(kSpriteName)) {
        const std::string_view sprite = Unquote(tag.substr(kSpriteName.size()));
        if (sprite.empty()) {
            return false;
        }
        builder.AddSprite(sprite);
        return true;
    }
    return false;
}

} // namespace

std::vector<render::TextRun> RichText::Parse(std::string_view markup, const render::TextRun& base) {
    Builder builder(base);
    std::size_t textStart = 0;
    std::size_t at = 0;
    while ((at = markup.find('<', at)) != std::string_view::npos) {
        const std::size_t close = markup.find('>', at + 1);
        if (close == std::string_view::npos) {
            break;
        }
        const std::size_t nested = markup.find('<', at + 1);
        // Another '<' before the '>' means the first was plain text, so the search restarts there:
        // in "a < b <b>c" only the second one opens a tag. With no further '<', nested is npos,
        // the largest value, and the test fails.
        if (nested < close) {
            at = nested;
            continue;
        }
        // Text before a tag is flushed first; a tag that fails to apply stays as text and
        // merges back into the same run.
        builder.AddText(markup.substr(textStart, at - textStart));
        // On failure textStart points back at the '<' while the search goes on past the '>'.
        // "x<foo>y" adds "x", then "<foo>y", which merge into one run.
        textStart = ApplyTag(markup.substr(at + 1, close - at - 1), builder) ? close + 1 : at;
        at = close + 1;
    }
    builder.AddText(markup.substr(textStart));
    return builder.Take();
}

std::vector<render::TextRun> RichText::Plain(std::string_view text, const render::TextRun& base) {
    // Empty text gives no runs, the same as Parse.
    if (text.empty()) {
        return {};
    }
    render::TextRun run = base;
    run.text = text;
    return {std::move(run)};
}

} // namespace engine::ui
