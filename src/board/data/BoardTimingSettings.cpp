/*
 * Reads the timing of falling blocks from a JSON resource. Load fetches the text and passes it to
 * FromJson, which checks it. Failures in both go through Refuse, which logs the reason and returns
 * nothing, so a caller gets a checked record or none.
 */
#include "board/data/BoardTimingSettings.hpp"

#include "engine/Resources.hpp"
#include "framework/logging/LogChannel.hpp"
#include "platform/Json.hpp"

#include <string>

namespace Kestrion::Tallyworks::Board::Data {
namespace {

std::optional<BoardTimingSettings> Refuse(const std::string& why) {
    CoreLogger::Error(why, {"BoardTimingSettings"});
    return std::nullopt;
}

} // namespace

std::optional<BoardTimingSettings> BoardTimingSettings::FromJson(std::string_view text) {
    const std::optional<platform::Json> object = platform::ParseJson(text);
    if (!object || !object->is_object()) {
        return Refuse("the board timing is not a JSON object");
    }
    BoardTimingSettings settings;
    // The member's initial value is passed along as the fallback, so {"MoveDelay":0.1} gives a
    // duration of 0.5 and a delay of 0.1.
    settings.MoveDuration =
        static_cast<float>(platform::ReadDouble(*object, "MoveDuration", settings.MoveDuration));
    settings.MoveDelay = static_cast<float>(platform::ReadDouble(*object, "MoveDelay", settings.MoveDelay));
    // Zero passes for either value; one negative value refuses the whole record.
    if (settings.MoveDuration < 0.0f || settings.MoveDelay < 0.0f) {
        return Refuse("the board timing holds a negative duration");
    }
    return settings;
}

std::optional<BoardTimingSettings> BoardTimingSettings::Load(const engine::Resources& resources) {
    const std::optional<std::string> text = resources.LoadText(kResourceName);
    if (!text) {
        return Refuse("the board timing " + std::string(kResourceName) + " is missing");
    }
    return FromJson(*text);
}

} // namespace Kestrion::Tallyworks::Board::Data
