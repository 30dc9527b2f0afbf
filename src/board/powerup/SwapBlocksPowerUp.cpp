/*
 * Each tap goes to the base class first, and the effects then hear how many blocks are selected.
 * Resolve takes the payment, copies the selection into plain records and schedules the exchange.
 * The scheduled step starts the effects, reports the use, and swaps the recorded cells, passing
 * completion to the base's callback.
 */
#include "board/powerup/SwapBlocksPowerUp.hpp"

#include "board/BoardController.hpp"
#include "board/cell/BoardBlock.hpp"
#include "board/powerup/AbstractPowerUpEffects.hpp"
#include "board/powerup/PowerUpBoardOperations.hpp"

namespace Kestrion::Tallyworks::Board::PowerUp {

void SwapBlocksPowerUp::HandleClickOnBlock(Cell::BoardBlock* block) {
    AbstractPowerUp::HandleClickOnBlock(block);
    if (powerUpEffects != nullptr) {
        powerUpEffects->OnCellSelected(static_cast<int>(_selectedBlocks.size()));
    }
}

void SwapBlocksPowerUp::Resolve() {
    if (!ConsumeCurrencyAndContinue()) {
        // Without payment nothing is scheduled, so the highlights are taken off here before the
        // shortage is reported.
        for (Cell::BoardBlock* block : _selectedBlocks) {
            block->HideSelectedState();
        }
        ReportNotEnoughCurrency();
        return;
    }
    // Power, row and column are copied now, so the scheduled step does not depend on the blocks or
    // on the selection list staying as they are.
    std::vector<BlockInternalData> records;
    records.reserve(_selectedBlocks.size());
    for (const Cell::BoardBlock* block : _selectedBlocks) {
        records.push_back({block->PowerOfTwo(), block->Row(), block->Column(), false});
    }
    ScheduleUse([this, records = std::move(records)] {
        if (powerUpEffects != nullptr) {
            powerUpEffects->PlayAnimation();
        }
        NotifyPowerUpUsed();
        if (_boardController == nullptr) {
            return;
        }
        PowerUpBoardOperations::SwapCellsAndProcessBoardData(*_boardController, records, [this] {
            if (_onBoardProcessingComplete) {
                _onBoardProcessingComplete(true);
            }
        });
    });
}

} // namespace Kestrion::Tallyworks::Board::PowerUp
