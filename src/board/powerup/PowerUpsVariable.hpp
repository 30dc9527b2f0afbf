#pragma once

#include "board/powerup/PowerUpType.hpp"

#include <map>

namespace Kestrion::Tallyworks::Board::PowerUp {

class AbstractPowerUp;

// The power-ups the game offers, by kind; filled from asset data.
class PowerUpsVariable {
public:
    std::map<PowerUpType, AbstractPowerUp*> _data;
};

} // namespace Kestrion::Tallyworks::Board::PowerUp
