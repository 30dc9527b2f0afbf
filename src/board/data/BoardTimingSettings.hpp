#pragma once

#include <optional>
#include <string_view>

namespace engine {
class Resources;
}

namespace Kestrion::Tallyworks::Board::Data {

// How refilled blocks fall, as the designers set it: a fall across the whole board takes
// MoveDuration seconds, and each cell further up the column starts MoveDelay later.
struct BoardTimingSettings {
    static constexpr std::string_view kResourceName = "board/BoardTiming";

    float MoveDuration = 0.5f;
    float MoveDelay = 0.05f;

    // Nothing, after logging an error, when the text is not an object or a value is negative.
    static std::optional<BoardTimingSettings> FromJson(std::string_view text);
    static std::optional<BoardTimingSettings> Load(const engine::Resources& resources);
};

} // namespace Kestrion::Tallyworks::Board::Data
