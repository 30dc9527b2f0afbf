/*
 * Splits a time left into parts and fills numbered placeholders in a text. FormatCountdown looks
 * for brace pairs and hands their content to Parse, then either prints the chosen value or copies
 * the braces and content unchanged.
 */
#include "shell/widgets/CountdownFormat.hpp"

#include "platform/InvariantFormat.hpp"

#include <charconv>
#include <optional>

namespace {

struct Placeholder {
    std::size_t index = 0;
    int width = 0;
};

// Takes an index alone or an index with D or d and a width: "0:D2" gives index 0 and width 2,
// while "0:D" and "0:X2" give nullopt.
std::optional<Placeholder> Parse(std::string_view content) {
    Placeholder placeholder;
    const std::size_t colon = content.find(':');
    const std::string_view index = content.substr(0, colon);
    const auto read = std::from_chars(index.data(), index.data() + index.size(), placeholder.index);
    // from_chars stops at the first character it can't use, so the end pointer is compared too:
    // "1a" reads as 1 but is refused.
    if (index.empty() || read.ec != std::errc() || read.ptr != index.data() + index.size()) {
        return std::nullopt;
    }
    if (colon == std::string_view::npos) {
        return placeholder;
    }
    const std::string_view spec = content.substr(colon + 1);
    if (spec.size() < 2 || (spec.front() != 'D' && spec.front() != 'd')) {
        return std::nullopt;
    }
    const auto width = std::from_chars(spec.data() + 1, spec.data() + spec.size(), placeholder.width);
    if (width.ec != std::errc() || width.ptr != spec.data() + spec.size()) {
        return std::nullopt;
    }
    return placeholder;
}

} // namespace

CountdownParts CountdownParts::Of(const platform::TimeSpan& remaining) {
    // Zero or negative time returns the default parts, in which expired is true.
    if (remaining.TotalSeconds() <= 0) {
        return {};
    }
    return {remaining.Days(), remaining.Hours(), remaining.Minutes(), remaining.Seconds(), false};
}

std::string FormatCountdown(std::string_view format, std::span<const int> values) {
    std::string text;
    std::size_t at = 0;
    while (at < format.size()) {
        const std::size_t open = format.find('{', at);
        // Without an opening brace close becomes npos as well, so the one test below ends the loop
        // for either missing brace.
        const std::size_t close = open == std::string_view::npos ? open : format.find('}', open);
        if (close == std::string_view::npos) {
            break;
        }
        text += format.substr(at, open - at);
        // The first closing brace ends the content, so "{{0}" passes "{0" to Parse, which refuses
        // it, and all four characters are copied.
        const std::optional<Placeholder> placeholder = Parse(format.substr(open + 1, close - open - 1));
        // An index beyond the values counts as plain text: with four values, "{4}" stays "{4}".
        if (placeholder && placeholder->index < values.size()) {
            text += platform::FormatD(values[placeholder->index], placeholder->width);
        } else {
            text += format.substr(open, close - open + 1);
        }
        at = close + 1;
    }
    text += format.substr(std::min(at, format.size()));
    return text;
}
