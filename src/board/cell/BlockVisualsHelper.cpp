#include "board/cell/BlockVisualsHelper.hpp"

#include "board/BoardReferencesKeeper.hpp"

namespace Kestrion::Tallyworks::Board::Cell {

void BlockVisualsHelper::Init(const BoardReferencesKeeper& referencesKeeper) {
    _possibleValues = referencesKeeper.PossibleValues();
    _initialized = true;
}

} // namespace Kestrion::Tallyworks::Board::Cell
