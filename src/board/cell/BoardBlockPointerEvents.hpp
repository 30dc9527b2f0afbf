#pragma once

#include "board/cell/EventType.hpp"
#include "engine/Math.hpp"
#include "framework/events/EventAsset.hpp"

namespace Kestrion::Tallyworks::Board::Cell {
class BoardBlock;
}

namespace Kestrion::Tallyworks::Scripts::Events {

// Raised by a block's relay: what happened, on which block, at which screen point.
class BoardBlockPointerEvents
    : public Event_T3<Board::Cell::EventType, Board::Cell::BoardBlock*, engine::Vector2> {};

} // namespace Kestrion::Tallyworks::Scripts::Events
