#pragma once

#include "engine/Math.hpp"
#include "framework/events/EventAsset.hpp"

namespace Kestrion::Tallyworks::Scripts::Events {

// A block bearing the race decoration left the board by a merge or the hammer, at this
// world position; the race counts it.
class MergeBlockWithEpicRaceDecorationEvent : public GenericEvent<engine::Vector2> {};

} // namespace Kestrion::Tallyworks::Scripts::Events
