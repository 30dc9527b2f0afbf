/*
 * Sends a queued cell's edits and deletion to the controller, passing the cell itself so its place
 * in the list can be found.
 */
#include "devtools/CheatNextCell.hpp"

#include "devtools/CheatBoardController.hpp"

namespace Kestrion::Tallyworks::CheatBoard {

void CheatNextCell::OnDeleteEntry() {
    if (Controller() != nullptr) {
        Controller()->DeleteNextCell(*this);
    }
}

void CheatNextCell::NotifyController(int value) {
    if (Controller() != nullptr) {
        Controller()->OnNextCellValueUpdated(*this, value);
    }
}

} // namespace Kestrion::Tallyworks::CheatBoard
