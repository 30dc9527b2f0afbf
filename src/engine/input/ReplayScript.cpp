/*
 * Reads a text script with one action per line and plays it back as pointer input, back presses,
 * screenshots, signals and a quit request. Parsing checks every argument up front and gives either
 * a whole script or an error naming the first bad line, so the player needs no checks of its own.
 * The player is updated once per frame and keeps its place, the pointer position and any glide or
 * wait between calls. Each action except a signal ends its frame, so the game sees the inputs one
 * at a time.
 */
#include "engine/input/ReplayScript.hpp"

#include "engine/Engine.hpp"
#include "engine/Screen.hpp"
#include "engine/Time.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

namespace engine::input {
namespace {

// The whole word has to be a number: "1.5x" is refused, and so are "inf" and "nan", which
// from_chars itself accepts. The decimal sign is a point whatever the locale.
std::optional<double> ParseNumber(const std::string& text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The word as a terminal may show it: bytes outside printable ASCII become \xNN, so a
// damaged script cannot send control sequences through an error message.
std::string Quoted(const std::string& word) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    for (const char c : word) {
        // A plain char may be negative, which would spoil the comparisons and the index into kHex.
        // The backslash is escaped as well, so an escape in the output cannot be mistaken for text
        // from the script.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            shown += c;
        } else {
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xf];
        }
    }
    return shown;
}

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream stream(line);
    for (std::string word; stream >> word;) {
        // A comment starts at a word that begins with '#': "wait 1 # pause" gives two words, while
        // "shot#1.png" stays whole. Words split at white space, so a file name cannot contain any.
        if (word.front() == '#') {
            break;
        }
        words.push_back(std::move(word));
    }
    return words;
}

// Ties the word in a script to its action and to the form shown when its arguments do not fit.
struct Syntax {
    const char* name;
    ReplayAction::Kind kind;
    const char* usage;
};

// A new action needs a row here, a case in ReadArguments and in ReplayPlayer::Update, and its name
// in the unknown-action message in Parse.
constexpr Syntax kSyntax[] = {
    {"press", ReplayAction::Kind::Press, "press X Y"},
    {"move", ReplayAction::Kind::Move, "move X Y [SECONDS]"},
    {"release", ReplayAction::Kind::Release, "release"},
    {"back", ReplayAction::Kind::Back, "back"},
    {"wait", ReplayAction::Kind::Wait, "wait SECONDS"},
    {"screenshot", ReplayAction::Kind::Screenshot, "screenshot FILE"},
    {"signal", ReplayAction::Kind::Signal, "signal NAME"},
    {"quit", ReplayAction::Kind::Quit, "quit"},
};

// Fills `action` from the words after the action's name; false when they do not fit.
bool ReadArguments(ReplayAction& action, const std::vector<std::string>& args) {
    using Kind = ReplayAction::Kind;
    // Reads the first two arguments unchecked, so the cases below must test the count before
    // calling it.
    const auto position = [&]() {
        // A coordinate beyond a float's range would become infinite and lose its place.
        const auto coordinate = [](const std::string& text) {
            const auto value = ParseNumber(text);
            return value && std::abs(*value) <= std::numeric_limits<float>::max() ? value : std::nullopt;
        };
        const auto x = coordinate(args[0]);
        const auto y = coordinate(args[1]);
        if (x && y) {
            action.position = {static_cast<float>(*x), static_cast<float>(*y)};
        }
        return x && y;
    };
    const auto seconds = [&](const std::string& text) {
        const auto value = ParseNumber(text);
        if (value && *value >= 0.0) {
            action.seconds = *value;
        }
        return value && *value >= 0.0;
    };
    switch (action.kind) {
    case Kind::Press:
        return args.size() == 2 && position();
    case Kind::Move:
        return (args.size() == 2 || args.size() == 3) && position() && (args.size() == 2 || seconds(args[2]));
    case Kind::Wait:
        return args.size() == 1 && seconds(args[0]);
    case Kind::Screenshot:
    // A signal keeps its name in `path`, the same field as a screenshot's file.
    case Kind::Signal:
        action.path = args.empty() ? std::string() : args[0];
        return args.size() == 1;
    case Kind::Release:
    case Kind::Back:
    case Kind::Quit:
        return args.empty();
    }
    return false;
}

} // namespace

ReplayParseResult ReplayScript::Parse(std::istream& text) {
    ReplayScript script;
    int number = 0;
    for (std::string line; std::getline(text, line);) {
        // Blank and comment lines count too, so the number in a message matches the line in the
        // file.
        ++number;
        const auto words = Words(line);
        if (words.empty()) {
            continue;
        }
        const auto syntax = std::find_if(std::begin(kSyntax), std::end(kSyntax),
                                         [&](const Syntax& s) { return words[0] == s.name; });
        const std::string where = "line " + std::to_string(number) + ": ";
        if (syntax == std::end(kSyntax)) {
            return {std::nullopt, where + "unknown action '" + Quoted(words[0]) +
                                      "' (press, move, release, back, wait, screenshot, signal, quit)"};
        }
        ReplayAction action;
        action.kind = syntax->kind;
        action.line = number;
        if (!ReadArguments(action, std::vector<std::string>(words.begin() + 1, words.end()))) {
            const bool timed =
                action.kind == ReplayAction::Kind::Wait || action.kind == ReplayAction::Kind::Move;
            return {std::nullopt,
                    where + "expected '" + syntax->usage + "'" + (timed ? ", SECONDS 0 or more" : "")};
        }
        script._actions.push_back(std::move(action));
    }
    return {std::move(script), {}};
}

ReplayParseResult ReplayScript::Parse(const std::string& text) {
    std::istringstream stream(text);
    return Parse(stream);
}

ReplayParseResult ReplayScript::Load(const std::filesystem::path& file) {
    // A folder opens as a stream that reads as empty: refuse it like any unreadable file
    // rather than play nothing.
    std::error_code error;
    std::ifstream stream(file);
    if (!stream || std::filesystem::is_directory(file, error)) {
        return {std::nullopt, "cannot read " + file.string()};
    }
    auto result = Parse(stream);
    // A read error in the middle ends the line loop just as the end of the file does. Without this
    // test, a script cut short could pass as complete.
    if (stream.bad()) {
        return {std::nullopt, "cannot read " + file.string()};
    }
    if (!result.script) {
        result.error = file.string() + ", " + result.error;
    }
    return result;
}

ReplayPlayer::ReplayPlayer(ReplayScript script, Vector2 referenceSize)
    : _script(std::move(script)), _referenceSize(referenceSize) {}

bool ReplayPlayer::Finished() const {
    // A wait at the end counts: after a last "wait 2" the player finishes 2 seconds later, not
    // when the line is taken. The time compared is that of the latest Update.
    return _next >= _script.Actions().size() && !_gliding && _now + Time::kTimeEpsilon >= _waitUntil;
}

Vector2 ReplayPlayer::ToScreen(Vector2 reference) const {
    // Each axis is scaled on its own, so a different aspect ratio stretches the path. With a
    // reference of 1080 by 1920 on a 540 by 960 screen, (200, 400) becomes (100, 200). Both
    // reference sizes must be nonzero.
    return {reference.x * static_cast<float>(Screen::Width()) / _referenceSize.x,
            reference.y * static_cast<float>(Screen::Height()) / _referenceSize.y};
}

void ReplayPlayer::Update(Engine& engine) {
    using Kind = ReplayAction::Kind;
    const double now = engine.UnscaledTime();
    _now = now;
    PointerInput& pointer = engine.Pointer();
    if (_gliding) {
        // A glide of 0.5 s begun at 2.0 is halfway at 2.25. Within the tolerance of the end, the
        // exact target is used, so rounding leaves no offset for the next action. That action
        // waits for the next update.
        const double t = std::min(1.0, (now - _glideStart) / _glideSeconds);
        _gliding = t < 1.0 - Time::kTimeEpsilon;
        _position = _gliding ? Vector2::Lerp(_glideFrom, _glideTo, static_cast<float>(t)) : _glideTo;
        pointer.Push({PointerEvent::Kind::Move, ToScreen(_position)});
        return;
    }
    if (now + Time::kTimeEpsilon < _waitUntil) {
        return;
    }
    const auto& actions = _script.Actions();
    while (_next < actions.size()) {
        // The index moves on before the action runs, since most cases return from inside the
        // switch.
        const ReplayAction& action = actions[_next++];
        switch (action.kind) {
        case Kind::Press:
            _position = action.position;
            pointer.Push({PointerEvent::Kind::Down, ToScreen(_position)});
            return;
        case Kind::Move:
            if (action.seconds > 0.0) {
                _gliding = true;
                _glideFrom = _position;
                _glideTo = action.position;
                _glideStart = now;
                _glideSeconds = action.seconds;
                // Takes the gliding branch above at once, so the glide reports its first move in
                // this frame. That branch returns, so the recursion is one level deep.
                Update(engine);
                return;
            }
            _position = action.position;
            pointer.Push({PointerEvent::Kind::Move, ToScreen(_position)});
            return;
        case Kind::Release:
            pointer.Push({PointerEvent::Kind::Up, ToScreen(_position)});
            return;
        case Kind::Back:
            pointer.PushBackKey();
            return;
        case Kind::Wait:
            // Counted from the frame that takes the line, so even "wait 0" holds the next action
            // back until the following update.
            _waitUntil = now + action.seconds;
            return;
        case Kind::Screenshot:
            // The picture is of this frame, so nothing after this line may reach it.
            if (_screenshot) {
                _screenshot(action.path);
            }
            return;
        case Kind::Signal:
            if (_signal) {
                _signal(action.path);
            }
            // A signal uses up no frame: the next action runs in this same update.
            continue;
        case Kind::Quit:
            engine.RequestQuit();
            return;
        }
    }
}

} // namespace engine::input
