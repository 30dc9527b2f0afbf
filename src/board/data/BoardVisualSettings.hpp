#pragma once

#include "board/cell/BlockColors.hpp"

#include <optional>
#include <string_view>

namespace engine {
class Resources;
}

namespace Kestrion::Tallyworks::Board::Data {

// The designers' look of the game screen that is not remote-configured: the board's
// backdrop, the blocks' gradient, the chain line, the gaps and bars the layout leaves,
// and the floating texts' timing. Lengths are game-canvas units, times seconds.
struct BoardVisualSettings {
    static constexpr std::string_view kResourceName = "board/BoardVisuals";

    Cell::Color32 BoardBackgroundColor{27, 31, 59, 255};
    float GradientPower = 0.25f;
    float ConnectorWidth = 14.0f;
    float ConnectorHeightOffset = 0.0f;
    float ColumnsSpacing = 10.0f;
    float TopElementsHeight = 60.0f;
    float MergeDuration = 0.8f;
    float ComboEffectDuration = 1.0f;
    float AwardDiamondsEffectDuration = 1.0f;
    float FadeDuration = 0.4f;
    float BlockSizeMultiplier = 1.6f;

    // Nothing, after logging an error, when the table is missing, unreadable or holds a
    // negative length or time.
    static std::optional<BoardVisualSettings> Load(const engine::Resources& resources);
    static std::optional<BoardVisualSettings> FromJson(std::string_view text);
};
TALLYWORKS_JSON_RECORD_DECLARE(BoardVisualSettings)

} // namespace Kestrion::Tallyworks::Board::Data
