#pragma once

#include "devtools/CheatCell.hpp"

namespace Kestrion::Tallyworks::CheatBoard {

// One queued value for the next blocks: its edits and its delete button go to the
// controller's queue instead of the board.
class CheatNextCell : public CheatCell {
public:
    using CheatCell::CheatCell;

    void OnDeleteEntry();

protected:
    void NotifyController(int value) override;
    // The queued value goes back to 0 with the field, so the queue never keeps a value
    // the editor no longer shows.
    void NotifyCleared() override { NotifyController(0); }
};

} // namespace Kestrion::Tallyworks::CheatBoard
