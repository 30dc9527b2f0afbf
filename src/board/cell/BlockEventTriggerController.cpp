/*
 * Sends each callback's event type to the shared event, along with the block and the pointer's
 * position.
 */
#include "board/cell/BlockEventTriggerController.hpp"

#include "board/cell/BoardBlockPointerEvents.hpp"

namespace Kestrion::Tallyworks::Board::Cell {

void BlockEventTriggerController::Raise(EventType type, const engine::ui::PointerEventData& data) const {
    _pointerEvents->Invoke(type, _block, data.position);
}

} // namespace Kestrion::Tallyworks::Board::Cell
