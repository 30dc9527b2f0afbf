#pragma once

#include "board/data/BoardSettingsVariable.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Resources;
}

// The storage keys and defaults of the board's two persisted variables, as the designers
// set them. The saved board's default is always the absent record: no grid was stored.
struct BoardVariablesDefaults {
    static constexpr std::string_view kResourceName = "board/BoardVariables";

    std::string boardSettingsKey;
    BoardSettings boardSettings;
    std::string boardDataKey;

    // Nothing, after logging an error, when the file is missing, a key is empty or the
    // default size is outside 3..12.
    static std::optional<BoardVariablesDefaults> FromJson(std::string_view text);
    static std::optional<BoardVariablesDefaults> Load(const engine::Resources& resources);
};
