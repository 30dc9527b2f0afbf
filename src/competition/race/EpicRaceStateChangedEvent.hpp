#pragma once

#include "competition/race/EpicRaceState.hpp"
#include "framework/events/EventAsset.hpp"

namespace Kestrion::Tallyworks {

// Raised with the race's new state whenever it changes.
class EpicRaceStateChangedEvent : public GenericEvent<EpicRaceState> {};

} // namespace Kestrion::Tallyworks
