/*
 * Expands placeholders in a localized text, either a value's index such as {0} or a function call
 * that decides whether its text appears. Format prepares the values, then RecursiveFormat repeats
 * whole passes until no opening brace is left, so a replacement may itself contain placeholders.
 * Each pass hands the content between outermost braces to the resolvers in turn. Errors inside are
 * thrown, and Format turns them into a logged debugging text, so a bad template still yields
 * something to show.
 */
#include "framework/localization/LocalizationFormatter.hpp"

#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/localization/LocalizationFunctionManager.hpp"
#include "framework/localization/LogExceptionParameters.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/utils/StringExtensions.hpp"
#include "platform/InvariantFormat.hpp"

#include <array>
#include <cstddef>
#include <exception>
#include <stdexcept>

// A bool is stored as its formatted text, so the methods below treat it like any other text.
FormatValue::FormatValue(bool value) : _value(platform::FormatBoolean(value)) {}

std::string FormatValue::Text() const {
    if (const auto* integer = std::get_if<std::int64_t>(&_value)) {
        return std::to_string(*integer);
    }
    if (const auto* number = std::get_if<double>(&_value)) {
        return platform::FormatDouble(*number);
    }
    if (const auto* text = std::get_if<std::string>(&_value)) {
        return *text;
    }
    return "null";
}

// Text that parses as a whole number counts as one, but a double gives nothing, even 2.0.
std::optional<std::int64_t> FormatValue::Integer() const {
    if (const auto* integer = std::get_if<std::int64_t>(&_value)) {
        return *integer;
    }
    if (const auto* text = std::get_if<std::string>(&_value)) {
        return StringExtensions::TryLongParse(*text);
    }
    return std::nullopt;
}

// Throws on a bad index; during formatting, that sends the whole text to the fallback.
const FormatValue& FormatValueAt(const FormatValues& values, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= values.size()) {
        throw std::out_of_range("Index " + std::to_string(index) + " is outside the " +
                                std::to_string(values.size()) + " values");
    }
    return values[static_cast<std::size_t>(index)];
}

namespace {

using Kestrion::Packages::Subsystem::Facade;
using Kestrion::Packages::Subsystem::Analytics::AnalyticsCommands;
using Kestrion::Packages::Subsystem::Analytics::LogExceptionParameters;

constexpr int kMaxPasses = 10;
// Values are expanded again in the next pass, so a value that names itself several times
// grows the text geometrically (eight "{0}" in one value reach gigabytes by the tenth
// pass). No text a screen shows comes near this; a longer one is a failed template.
constexpr std::size_t kMaxFormattedLength = 64 * 1024;

// A placeholder's content resolved to its replacement, or nothing when the resolver does
// not recognise it.
using Resolver = std::optional<std::string> (*)(std::string_view content, const FormatValues& values);

// Content that is not a number is left to the next resolver, but a number out of range throws
// instead of being passed on.
std::optional<std::string> ReplaceValue(std::string_view content, const FormatValues& values) {
    const std::optional<int> index = StringExtensions::TryIntParse(content);
    if (!index) {
        return std::nullopt;
    }
    return FormatValueAt(values, *index).Text();
}

// Spaces are removed everywhere, so "0, 5" gives "0" and "5". Empty parts are kept, and empty
// input gives one empty part rather than an empty list.
std::vector<std::string> SplitArguments(std::string_view arguments) {
    std::string compact;
    for (char c : arguments) {
        if (c != ' ') {
            compact += c;
        }
    }
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t comma = compact.find(','); comma != std::string::npos;
         comma = compact.find(',', start)) {
        parts.push_back(compact.substr(start, comma - start));
        start = comma + 1;
    }
    parts.push_back(compact.substr(start));
    return parts;
}

// "Function(arguments):text".
std::optional<std::string> ConditionalString(std::string_view content, const FormatValues& values) {
    // The first colon ends the call, so the text after it may contain more colons.
    const std::size_t colon = content.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view call = content.substr(0, colon);
    const std::size_t open = call.find('(');
    // An empty call has no bracket and stops at the first test, so back() is never used on an
    // empty view.
    if (open == std::string_view::npos || call.back() != ')') {
        return std::nullopt;
    }
    const std::string_view name = call.substr(0, open);
    // The 2 stands for both brackets: in "F(0,5)" the size is 6 and the bracket is at 1, which
    // leaves 3 characters, "0,5".
    const std::string_view arguments = call.substr(open + 1, call.size() - open - 2);
    if (!LocalizationFunctionManager::Run(name, SplitArguments(arguments), values)) {
        // An empty answer, not a missing one: the placeholder was recognised and simply shows
        // nothing. A missing answer would end in the "Unknown format" error.
        return std::string();
    }
    std::string_view text = content.substr(colon + 1);
    // The size test keeps a single quote mark from counting as both the opening and the closing
    // one.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        text = text.substr(1, text.size() - 2);
    }
    return std::string(text);
}

constexpr std::array<Resolver, 2> kFormatDelegates = {ReplaceValue, ConditionalString};

std::string Resolve(std::string_view content, const FormatValues& values) {
    for (Resolver resolver : kFormatDelegates) {
        if (std::optional<std::string> answer = resolver(content, values)) {
            return std::move(*answer);
        }
    }
    // Content such as "name", neither a number nor a call with a colon, ends here and fails the
    // whole text, not just this placeholder.
    throw std::invalid_argument("Unknown format");
}

// One left-to-right pass; nested braces belong to their outermost placeholder.
std::string FormatPass(std::string_view text, const FormatValues& values) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') {
            out += text[i];
            continue;
        }
        // Finds the matching brace by depth. In "{F(0):{1} left}" the content is "F(0):{1} left";
        // if F holds, "{1} left" is written and {1} is expanded in the next pass, otherwise it
        // vanishes unexpanded.
        int depth = 0;
        std::size_t close = i;
        for (; close < text.size(); ++close) {
            if (text[close] == '{') {
                ++depth;
            } else if (text[close] == '}' && --depth == 0) {
                break;
            }
        }
        if (close == text.size()) {
            throw std::invalid_argument("Unclosed bracket");
        }
        out += Resolve(text.substr(i + 1, close - i - 1), values);
        // Checked after each placeholder, so runaway growth stops in the middle of a pass instead
        // of after it.
        if (out.size() > kMaxFormattedLength) {
            throw std::length_error("The formatted text grows beyond " + std::to_string(kMaxFormattedLength) +
                                    " bytes.");
        }
        // Continues behind the closing brace, so the replacement is not scanned again in this
        // pass.
        i = close;
    }
    return out;
}

std::string RecursiveFormat(std::string text, const FormatValues& values) {
    for (int pass = 0;; ++pass) {
        // The limit is tested before the search for a brace, so a text must be free of opening
        // braces after at most nine passes. With values "{1}" and "x", "{0}" becomes "{1}", then
        // "x", and the third round returns it.
        if (pass == kMaxPasses) {
            throw std::runtime_error(
                "Max iteration number reached. Recursive call in the format string is too deep.");
        }
        if (text.find('{') == std::string::npos) {
            return text;
        }
        text = FormatPass(text, values);
    }
}

std::string Join(const FormatValues& values, std::string_view separator) {
    std::string joined;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            joined += separator;
        }
        joined += values[i].Text();
    }
    return joined;
}

// Reports a failed text and builds what is shown in its place, from the original template rather
// than a half-expanded one. The warning is logged even without a bus; only the analytics report
// needs one.
std::string Fallback(std::string_view text, const FormatValues& values, const std::exception& failure) {
    const std::string message =
        "Error formatting key \"" + std::string(text) + "\" with data \"" + Join(values, ",") +
        "\". It will return key: \"key\", data: \"data\" string for debugging. Error: " + failure.what();
    LocalizationLogger::Warn(message);
    if (Facade* bus = Facade::Instance()) {
        bus->Execute(AnalyticsCommands::LogException,
                     LogExceptionParameters{std::make_exception_ptr(std::runtime_error(message)),
                                            "LogExceptionParameters.Format"});
    }
    return "key: " + std::string(text) + ", data: " + Join(values, ", ");
}

} // namespace

std::string LocalizationFormatter::Format(std::string_view text, FormatValues values) {
    // The values are this call's own copy, so missing ones can be overwritten. From here on,
    // functions and the fallback see the text "null" in their place.
    for (FormatValue& value : values) {
        if (value.Missing()) {
            value = FormatValue("null");
        }
    }
    try {
        // Works on a copy, because the fallback still needs the template as it was passed in.
        return RecursiveFormat(std::string(text), values);
    } catch (const std::exception& failure) {
        return Fallback(text, values, failure);
    }
}

// The single value is reached as {0}; any other index ends in the fallback.
std::string LocalizationFormatter::Format(std::string_view text, std::string_view value) {
    return Format(text, FormatValues{FormatValue(value)});
}

std::string LocalizationFormatter::Format(std::string_view text, int value) {
    return Format(text, FormatValues{FormatValue(value)});
}
