#include "board/cell/BlockColors.hpp"

#include "framework/serializers/DesignerTable.hpp"

namespace Kestrion::Tallyworks::Board::Cell {

std::optional<BlockColors> BlockColors::Load(const engine::Resources& resources) {
    return LoadDesignerTable<BlockColors>(resources, kResourceName, "BlockColors");
}

} // namespace Kestrion::Tallyworks::Board::Cell
