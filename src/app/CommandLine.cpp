/*
 * Turns the program's arguments into a CommandLine, or into an error text for the first argument
 * that does not fit. ParseCommandLine walks the list once; an option that needs a value takes the
 * following argument, and numbers go through ParseNumber, which accepts a text only as a whole.
 * Nothing is acted on here: even help and version are just flags for the caller.
 */
#include "app/CommandLine.hpp"

#include <charconv>
#include <string_view>

namespace app {
namespace {

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Wider and taller than displays come; it bounds the memory of a headless picture.
constexpr int kLargestWindow = 8192;

} // namespace

// Written by hand, so a change to the options in ParseCommandLine has to be repeated here. The
// short form -h is accepted without being listed.
std::string UsageText() {
    return "usage: tallyworks [options]\n"
           "  --headless        run without a window, with silent audio\n"
           "  --frames N        quit after N frames\n"
           "  --data-dir DIR    keep saved data in DIR\n"
           "  --seed N          seed the random source (repeatable runs)\n"
           "  --screenshot FILE write a PNG of the last frame at exit\n"
           "  --replay FILE     play a script of input actions (headless: quit at its end)\n"
           "  --window-size WxH open the window at this size (headless: draw as in such a window)\n"
           "  --help            show this text\n"
           "  --version         show the version\n";
}

// A repeated option overwrites its earlier value. Help does not end the parsing, so a bad argument
// after it still gives an error.
ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Moves the index on, so the loop does not read the value again as an option. The next
        // argument is taken whatever it looks like: "--frames --headless" fails because
        // "--headless" is not a number. The reference to the option's own name stays on its
        // element, so error texts can still use it afterwards.
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= arguments.size()) {
                return std::nullopt;
            }
            return arguments[++i];
        };
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--frames") {
            const auto text = value();
            const auto frames = text ? ParseNumber<std::int64_t>(*text) : std::nullopt;
            // The type is signed, so "-1" parses and has to be refused here; 0 is allowed.
            if (!frames || *frames < 0) {
                return {std::nullopt, "--frames needs a whole number of frames, 0 or more"};
            }
            options.frames = *frames;
        } else if (argument == "--seed") {
            const auto text = value();
            const auto seed = text ? ParseNumber<std::uint64_t>(*text) : std::nullopt;
            // No range check is needed: for an unsigned type from_chars does not accept a minus
            // sign.
            if (!seed) {
                return {std::nullopt, "--seed needs a whole number, 0 or more"};
            }
            options.seed = *seed;
        } else if (argument == "--data-dir") {
            const auto text = value();
            if (!text || text->empty()) {
                return {std::nullopt, "--data-dir needs a folder"};
            }
            options.dataDir = *text;
        } else if (argument == "--screenshot" || argument == "--replay") {
            const auto text = value();
            if (!text || text->empty()) {
                return {std::nullopt, argument + " needs a file"};
            }
            (argument == "--screenshot" ? options.screenshot : options.replay) = *text;
        } else if (argument == "--window-size") {
            const auto text = value();
            // Splits at the first small x: "540x960" gives 540 and 960. Without an x both numbers
            // stay empty; "540x" leaves an empty height, and "1x2x3" a height of "2x3", which both
            // fail to parse.
            const std::size_t by = text ? text->find('x') : std::string::npos;
            const auto width = by != std::string::npos ? ParseNumber<int>(text->substr(0, by)) : std::nullopt;
            const auto height =
                by != std::string::npos ? ParseNumber<int>(text->substr(by + 1)) : std::nullopt;
            // The empty checks come first, as the later ones read the numbers. Each side must lie
            // from 1 to 8192.
            if (!width || !height || *width < 1 || *height < 1 || *width > kLargestWindow ||
                *height > kLargestWindow) {
                return {std::nullopt, "--window-size needs a width and a height in pixels, as 540x960"};
            }
            options.windowSize = std::pair{*width, *height};
        } else {
            return {std::nullopt, "unknown option: " + argument};
        }
    }
    return {options, {}};
}

} // namespace app
