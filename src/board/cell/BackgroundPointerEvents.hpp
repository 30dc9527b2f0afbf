#pragma once

#include "board/cell/EventType.hpp"
#include "engine/Math.hpp"
#include "framework/events/EventAsset.hpp"

#include <optional>

namespace Kestrion::Tallyworks::Scripts::Events {

// Raised by the board background's relay; the screen point is missing when the engine's
// event carried none.
class BackgroundPointerEvents : public Event_T2<Board::Cell::EventType, std::optional<engine::Vector2>> {};

} // namespace Kestrion::Tallyworks::Scripts::Events
