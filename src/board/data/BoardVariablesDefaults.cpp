/*
 * Reads the storage keys of the two board variables and the default board size from one JSON
 * resource. Load fetches the text and FromJson reads all the fields before judging them. A single
 * bad field refuses the whole set: Refuse logs the reason and returns nothing.
 */
#include "board/data/BoardVariablesDefaults.hpp"

#include "engine/Resources.hpp"
#include "framework/logging/LogChannel.hpp"
#include "platform/Json.hpp"

namespace {

std::optional<BoardVariablesDefaults> Refuse(const std::string& why) {
    CoreLogger::Error(why, {"BoardVariablesDefaults"});
    return std::nullopt;
}

} // namespace

std::optional<BoardVariablesDefaults> BoardVariablesDefaults::FromJson(std::string_view text) {
    const std::optional<platform::Json> json = platform::ParseJson(text);
    if (!json || !json->is_object()) {
        return Refuse("the board variables are not a JSON object");
    }
    const platform::Json settings = platform::ReadObject(*json, "BoardSettings");
    const platform::Json size = platform::ReadObject(settings, "Default");
    // Designated initializers have to follow the order in which the struct declares its members.
    // Only a key is read for the saved board, since its default is fixed.
    BoardVariablesDefaults defaults{
        .boardSettingsKey = platform::ReadString(settings, "Key"),
        .boardSettings = {platform::ReadInt(size, "Rows"), platform::ReadInt(size, "Columns")},
        .boardDataKey = platform::ReadString(platform::ReadObject(*json, "BoardData"), "Key"),
    };
    if (defaults.boardSettingsKey.empty() || defaults.boardDataKey.empty()) {
        return Refuse("a board variable has no key");
    }
    // The constructor of BoardSettingsVariable throws for an unsupported default, so checking here
    // turns such a size into a logged refusal instead. A default of 7 x 13 is refused, as 13 is
    // above 12.
    if (!defaults.boardSettings.IsSupported()) {
        return Refuse("the default board size is outside 3..12");
    }
    return defaults;
}

std::optional<BoardVariablesDefaults> BoardVariablesDefaults::Load(const engine::Resources& resources) {
    const std::optional<std::string> text = resources.LoadText(kResourceName);
    if (!text) {
        return Refuse("the board variables " + std::string(kResourceName) + " are missing");
    }
    return FromJson(*text);
}
