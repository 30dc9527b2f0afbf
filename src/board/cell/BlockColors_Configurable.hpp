#pragma once

#include "board/cell/BlockColors.hpp"
#include "framework/remoteconfig/Variable_Configurable.hpp"

namespace Kestrion::Tallyworks::Board::Cell {

// The colour table as remote configuration gives it, under the variable's own key. An
// unreadable remote table keeps the default, so the blocks always have colours to read.
class BlockColors_Configurable : public Variable_Configurable<BlockColorsVariable> {
public:
    using Variable_Configurable::Variable_Configurable;
};

} // namespace Kestrion::Tallyworks::Board::Cell
