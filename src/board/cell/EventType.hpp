#pragma once

namespace Kestrion::Tallyworks::Board::Cell {

// The pointer callbacks the board's relays pass on.
enum class EventType {
    None = 0,
    PointerDown = 1,
    PointerUp = 2,
    PointerEnter = 3,
    PointerExit = 4,
    PointerDrag = 5
};

} // namespace Kestrion::Tallyworks::Board::Cell
