#include "board/data/BoardDataVariable.hpp"

#include <algorithm>

namespace Kestrion::Tallyworks::ScriptableObjects {

BoardStatus::Grid BoardStatus::ZeroGrid(int rows, int columns) {
    return Grid(static_cast<std::size_t>(rows),
                std::vector<Board::BlockInternalData>(static_cast<std::size_t>(columns)));
}

bool BoardStatus::HasGridOfSize(int rows, int columns) const {
    return Data && Data->size() == static_cast<std::size_t>(rows) &&
           std::ranges::all_of(
               *Data, [columns](const auto& row) { return row.size() == static_cast<std::size_t>(columns); });
}

} // namespace Kestrion::Tallyworks::ScriptableObjects
