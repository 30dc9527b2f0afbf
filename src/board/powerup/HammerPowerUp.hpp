#pragma once

#include "board/powerup/AbstractPowerUp.hpp"

namespace Kestrion::Tallyworks::Board::PowerUp {

// Removes one chosen block; its column falls and refills.
class HammerPowerUp : public AbstractPowerUp {
public:
    using AbstractPowerUp::AbstractPowerUp;

    PowerUpType GetPowerUpType() const override { return PowerUpType::Hammer; }
    std::string_view AnalyticsEventSource() const override { return "hammer"; }
    int RequiredBlocksToResolve() const override { return 1; }
    void Resolve() override;

protected:
    // Pays and acts once the blow has played.
    void Continue();
};

} // namespace Kestrion::Tallyworks::Board::PowerUp
