/*
 * Loads the colour table from the game's resources and defines the JSON records that make it up.
 */
#include "board/cell/BlockColors.hpp"

#include "framework/serializers/DesignerTable.hpp"
#include "framework/serializers/JsonRecord.hpp"

namespace Kestrion::Tallyworks::Board::Cell {

std::optional<BlockColors> BlockColors::Load(const engine::Resources& resources) {
    return LoadDesignerTable<BlockColors>(resources, kResourceName, "BlockColors");
}

// Colours go into rows, and rows into the table.
TALLYWORKS_JSON_RECORD_DEFINE(Color32, r, g, b, a)
TALLYWORKS_JSON_RECORD_DEFINE(BlockDisplayDetails, BackgroundColor, TextColor)
TALLYWORKS_JSON_RECORD_DEFINE(BlockColors, GradientStatus, Colors)

} // namespace Kestrion::Tallyworks::Board::Cell
