// The replay script reader: any text is a script or a one-line error fit for a terminal,
// and a script written back out reads as the same actions.

#include "FuzzSupport.hpp"
#include "engine/input/ReplayScript.hpp"

#include <charconv>

using engine::input::ReplayAction;
using engine::input::ReplayScript;

namespace {

// Without a precision, to_chars writes the shortest text that reads back as exactly the same
// double, so 0.15 stays "0.15". That takes at most 24 characters, well within the buffer, which is
// why the error code is not looked at.
std::string Number(double value) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return {text, end};
}

// Writes one action per line, with its values in the order a script gives them: a move to (375,
// 292) over 0.15 s becomes "move 375 292 0.15". A kind without a case here would leave just an
// empty line.
std::string Written(const ReplayScript& script) {
    std::string text;
    for (const ReplayAction& action : script.Actions()) {
        const std::string at = Number(action.position.x) + " " + Number(action.position.y);
        switch (action.kind) {
        case ReplayAction::Kind::Press:
            text += "press " + at;
            break;
        case ReplayAction::Kind::Move:
            text += "move " + at + " " + Number(action.seconds);
            break;
        case ReplayAction::Kind::Release:
            text += "release";
            break;
        case ReplayAction::Kind::Back:
            text += "back";
            break;
        case ReplayAction::Kind::Wait:
            text += "wait " + Number(action.seconds);
            break;
        case ReplayAction::Kind::Screenshot:
            text += "screenshot " + action.path;
            break;
        case ReplayAction::Kind::Signal:
            // A signal keeps its text in `path`, as a screenshot does.
            text += "signal " + action.path;
            break;
        case ReplayAction::Kind::Quit:
            text += "quit";
            break;
        }
        text += '\n';
    }
    return text;
}

} // namespace

TALLYWORKS_FUZZ_QUIET_LOGS

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parsed = ReplayScript::Parse(std::string(fuzz::Text(data, size)));
    if (!parsed.script) {
        for (const char c : parsed.error) {
            // Plain char may be signed, so bytes from 0x80 up could compare as negative without
            // the cast. The range runs from space to tilde; a line break fails it, which keeps the
            // error to one line.
            const auto byte = static_cast<unsigned char>(c);
            fuzz::Check(byte >= 0x20 && byte < 0x7f, "errors hold printable text only", parsed.error);
        }
        return 0;
    }
    const std::string written = Written(*parsed.script);
    const auto again = ReplayScript::Parse(written);
    fuzz::Check(again.script.has_value(), "a written script reads", again.error);
    const auto& before = parsed.script->Actions();
    const auto& after = again.script->Actions();
    // The sizes must match before the loop, which uses one index for both lists.
    fuzz::Check(before.size() == after.size(), "a written script has every action", written);
    for (std::size_t i = 0; i < before.size(); ++i) {
        fuzz::Check(before[i].kind == after[i].kind && before[i].position == after[i].position &&
                        before[i].seconds == after[i].seconds && before[i].path == after[i].path,
                    "a written action reads as itself", written);
    }
    return 0;
}
