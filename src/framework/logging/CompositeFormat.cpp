/*
 * Fills numbered placeholders such as "{0}" from a list of strings in a single left-to-right pass.
 * Format copies plain characters, reduces doubled braces to single ones and has ParseIndex check
 * what stands between braces. Malformed input or an index without an argument throws
 * std::invalid_argument, so no partial text is returned.
 */
#include "framework/logging/CompositeFormat.hpp"

#include <optional>
#include <stdexcept>

namespace CompositeFormat {
namespace {

// Only plain decimal indices; six digits are far beyond any argument list.
std::optional<std::size_t> ParseIndex(std::string_view index) {
    // The length limit keeps the value at 999999 or less, so the sum below cannot overflow.
    // Leading zeros are accepted: "007" gives 7.
    if (index.empty() || index.size() > 6) {
        return std::nullopt;
    }
    std::size_t value = 0;
    for (const char digit : index) {
        // Signs, spaces and format suffixes such as "0:N2" are refused here.
        if (digit < '0' || digit > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::size_t>(digit - '0');
    }
    return value;
}

} // namespace

std::string Format(std::string_view format, std::span<const std::string> arguments) {
    std::string text;
    text.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 >= format.size() || format[i + 1] != '}') {
                throw std::invalid_argument("Input string was not in a correct format: stray '}'.");
            }
            text += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            text += c;
            continue;
        }
        // Doubled braces are tested before placeholders. With "a" as argument, "{{{0}}}" yields
        // "{", then "a", then "}", giving "{a}".
        if (i + 1 < format.size() && format[i + 1] == '{') {
            text += '{';
            ++i;
            continue;
        }
        const std::size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) {
            throw std::invalid_argument("Input string was not in a correct format: unclosed '{'.");
        }
        const std::string_view index = format.substr(i + 1, close - i - 1);
        const std::optional<std::size_t> value = ParseIndex(index);
        if (!value) {
            throw std::invalid_argument("Input string was not in a correct format: placeholder {" +
                                        std::string(index) + "}.");
        }
        if (*value >= arguments.size()) {
            throw std::invalid_argument(
                "Index (zero based) must be less than the size of the argument list: {" + std::string(index) +
                "} with " + std::to_string(arguments.size()) + " arguments.");
        }
        // The argument is copied in without being scanned, so braces inside it stay literal.
        // Setting i to the closing brace lets the loop continue just after it.
        text += arguments[*value];
        i = close;
    }
    return text;
}

} // namespace CompositeFormat
