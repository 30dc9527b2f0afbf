/*
 * Numbers the power-ups; PowerUpsController passes these values to analytics as plain ints.
 */
#pragma once

namespace Kestrion::Tallyworks::Board::PowerUp {

enum class PowerUpType : int { None = 0, Hammer = 1, ColorHammer = 2, SwapBlocks = 3, RevertMove = 4 };

} // namespace Kestrion::Tallyworks::Board::PowerUp
