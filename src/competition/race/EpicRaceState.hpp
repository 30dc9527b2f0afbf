/*
 * Gives each state of the race an explicit integer value.
 */
#pragma once

namespace Kestrion::Tallyworks {

enum class EpicRaceState : int { Locked = 0, InProgress = 1, Ended = 2, Cooldown = 3 };

} // namespace Kestrion::Tallyworks
