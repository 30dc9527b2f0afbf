#pragma once

#include "board/powerup/AbstractPowerUp.hpp"

namespace Kestrion::Tallyworks::Board::PowerUp {

// Exchanges two chosen blocks, equal or not, near or far.
class SwapBlocksPowerUp : public AbstractPowerUp {
public:
    using AbstractPowerUp::AbstractPowerUp;

    PowerUpType GetPowerUpType() const override { return PowerUpType::SwapBlocks; }
    std::string_view AnalyticsEventSource() const override { return "swap"; }
    int RequiredBlocksToResolve() const override { return 2; }
    void HandleClickOnBlock(Cell::BoardBlock* block) override;
    void Resolve() override;
};

} // namespace Kestrion::Tallyworks::Board::PowerUp
