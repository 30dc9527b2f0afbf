#pragma once

#include "board/powerup/AbstractPowerUpEffects.hpp"

namespace Kestrion::Tallyworks::Board::PowerUp {

// Marks the first and second chosen cells; the exchange itself is drawn by the blocks.
class SwapPowerUpEffects : public AbstractPowerUpEffects {
public:
    SwapPowerUpEffects(Events events, SimpleEvent* onFirstCellSelected, SimpleEvent* onSecondCellSelected)
        : AbstractPowerUpEffects(events), _onFirstCellSelected(onFirstCellSelected),
          _onSecondCellSelected(onSecondCellSelected) {}

    using AbstractPowerUpEffects::PlayAnimation;
    void PlayAnimation() override;
    void OnCellSelected(int cellCount) override;

private:
    SimpleEvent* _onFirstCellSelected;
    SimpleEvent* _onSecondCellSelected;
};

} // namespace Kestrion::Tallyworks::Board::PowerUp
