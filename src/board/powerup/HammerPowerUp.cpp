/*
 * Carries a hammer use from the chosen block to the refilled board. Resolve plays the blow with
 * Continue as its callback; Continue then pays, and the scheduled step reports the use and removes
 * the block. The processing callback comes last, from the refill's completion.
 */
#include "board/powerup/HammerPowerUp.hpp"

#include "board/BoardController.hpp"
#include "board/cell/BoardBlock.hpp"
#include "board/powerup/AbstractPowerUpEffects.hpp"
#include "board/powerup/PowerUpBoardOperations.hpp"

namespace Kestrion::Tallyworks::Board::PowerUp {

void HammerPowerUp::Resolve() {
    // Without effects or a chosen block there is no blow to wait for, so Continue runs directly
    // and its count check decides.
    if (powerUpEffects != nullptr && !_selectedBlocks.empty()) {
        powerUpEffects->PlayAnimation(_selectedBlocks.front()->WorldPosition(), [this] { Continue(); });
    } else {
        Continue();
    }
}

void HammerPowerUp::Continue() {
    // The blow may end after the screen was cancelled: nothing is chosen any more.
    if (SelectedBlocksCount() != RequiredBlocksToResolve()) {
        return;
    }
    if (!ConsumeCurrencyAndContinue()) {
        // The count check leaves exactly one block here, so front() is valid.
        _selectedBlocks.front()->HideSelectedState();
        ReportNotEnoughCurrency();
        return;
    }
    ScheduleUse([this] {
        NotifyPowerUpUsed();
        if (_boardController == nullptr) {
            return;
        }
        PowerUpBoardOperations::DestroyBlocksAndProcessBoard(*_boardController, _selectedBlocks, [this] {
            if (_onBoardProcessingComplete) {
                _onBoardProcessingComplete(true);
            }
        });
    });
}

} // namespace Kestrion::Tallyworks::Board::PowerUp
