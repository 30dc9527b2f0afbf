#include "board/data/BlockInternalData.hpp"

namespace Kestrion::Tallyworks::Board {

std::string BlockInternalData::ToString() const {
    return "[" + std::to_string(Row) + ", " + std::to_string(Column) + "] = " + std::to_string(PowerOfTwo) +
           "|" + (HasEpicRaceDecoration ? "True" : "False");
}

} // namespace Kestrion::Tallyworks::Board
