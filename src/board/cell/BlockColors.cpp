#include "board/cell/BlockColors.hpp"

#include "engine/Log.hpp"
#include "engine/Resources.hpp"

namespace Kestrion::Tallyworks::Board::Cell {

std::optional<BlockColors> BlockColors::Load(const engine::Resources& resources) {
    const std::optional<std::string> text = resources.LoadText(kResourceName);
    std::optional<BlockColors> table = text ? JsonRecordDetail::Read<BlockColors>(*text) : std::nullopt;
    if (!table) {
        engine::LogMessage(engine::LogSeverity::Error, "[BlockColors] - the colour table " +
                                                           std::string(kResourceName) +
                                                           " is missing or unreadable");
    }
    return table;
}

} // namespace Kestrion::Tallyworks::Board::Cell
