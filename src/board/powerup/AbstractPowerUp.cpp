/*
 * Carries a power-up from picking blocks to a paid, delayed use, and leaves the action itself to
 * the derived kinds. Init stores the callbacks and empties the selection; clicks then add or
 * remove blocks until the count fits and Resolve is called. The payment, scheduling and
 * notification helpers serve the kinds, and OnClosePowerUpScreen undoes a use that was cancelled.
 * The selection holds plain pointers to blocks it does not own.
 */
#include "board/powerup/AbstractPowerUp.hpp"

#include "board/BoardController.hpp"
#include "board/cell/BoardBlock.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/resources/Resource_SoftCurrency.hpp"

#include <algorithm>

namespace Kestrion::Tallyworks::Board::PowerUp {

void AbstractPowerUp::SetCanBeUsed(bool value) {
    _canBeUsed = value;
    if (_onStatusChangedEvent != nullptr) {
        _onStatusChangedEvent->Invoke(value);
    }
}

void AbstractPowerUp::Init(BoardController* boardController, PowerUpUsedCallback onPowerUpUsed,
                           BoardProcessingCallback onBoardProcessingComplete) {
    _isResolving = false;
    _boardController = boardController;
    _onPowerUpUsed = std::move(onPowerUpUsed);
    _onBoardProcessingComplete = std::move(onBoardProcessingComplete);
    SetSelectedBlocksCount(0);
    _selectedBlocks.clear();
}

void AbstractPowerUp::HandleClickOnBlock(Cell::BoardBlock* block) {
    CoreLogger::Info("Click on block");
    if (block == nullptr) {
        return;
    }
    // The selection must not change while a use resolves, so a click then only takes the selected
    // look off the block.
    if (_isResolving) {
        block->HideSelectedState();
        return;
    }
    if (!IsSelectionValid(block)) {
        return;
    }
    // A second click on a selected block deselects it. The count is stored apart from the list, so
    // both change together.
    if (const auto found = std::find(_selectedBlocks.begin(), _selectedBlocks.end(), block);
        found != _selectedBlocks.end()) {
        _selectedBlocks.erase(found);
        SetSelectedBlocksCount(SelectedBlocksCount() - 1);
        block->HideSelectedState();
    } else {
        _selectedBlocks.push_back(block);
        SetSelectedBlocksCount(SelectedBlocksCount() + 1);
    }
    if (CanResolve()) {
        // Set before Resolve, so a click that arrives during it is already refused.
        _isResolving = true;
        Resolve();
    }
}

bool AbstractPowerUp::IsSelectionValid(Cell::BoardBlock* /*block*/) const {
    return true;
}

bool AbstractPowerUp::CanResolve() const {
    return SelectedBlocksCount() == RequiredBlocksToResolve();
}

bool AbstractPowerUp::CanResolveAgain() const {
    return _resourceSoftCurrency != nullptr &&
           (_resourceSoftCurrency->Balance() > 0 || _resourceSoftCurrency->CanConvertFromHardCurrency());
}

bool AbstractPowerUp::ConsumeCurrencyAndContinue() {
    if (_resourceSoftCurrency == nullptr) {
        return false;
    }
    const std::string_view source = AnalyticsEventSource();
    if (_resourceSoftCurrency->TrySpend(1, source)) {
        return true;
    }
    if (_resourceSoftCurrency->CanConvertFromHardCurrency()) {
        // The result is not needed: if nothing was bought, the second TrySpend fails and the
        // caller gets false.
        _resourceSoftCurrency->TryConvertFromHardCurrency(1, source);
        return _resourceSoftCurrency->TrySpend(1, source);
    }
    return false;
}

// Leaves _isResolving as it is. In this class only Init clears it, so clicks stay refused until
// then.
void AbstractPowerUp::Reset() {
    SetSelectedBlocksCount(0);
    _selectedBlocks.clear();
}

void AbstractPowerUp::OnClosePowerUpScreen(bool wasPowerUpUsedSuccessfully) {
    if (wasPowerUpUsedSuccessfully) {
        return;
    }
    for (Cell::BoardBlock* block : _selectedBlocks) {
        block->HideSelectedState();
    }
    // A cancel with no use waiting gives nothing back. Cancelling the call also keeps a refunded
    // use from running.
    if (_pendingUse.IsPending()) {
        _pendingUse.Cancel();
        if (_resourceSoftCurrency != nullptr) {
            _resourceSoftCurrency->Award(1, AnalyticsEventSource());
        }
    }
}

void AbstractPowerUp::ReportNotEnoughCurrency() {
    CoreLogger::Error("Not enough soft currency to consume");
}

void AbstractPowerUp::ScheduleUse(std::function<void()> use) {
    if (_boardController == nullptr) {
        return;
    }
    // The handle is kept so that closing the screen can cancel the wait. The call captures this,
    // so the power-up must outlive the delay.
    _pendingUse = _boardController->Invoke(
        [this, use = std::move(use)] {
            // Runs before Reset because the use may still need the selected blocks.
            use();
            Reset();
        },
        kUseDelay);
}

void AbstractPowerUp::NotifyPowerUpUsed() const {
    if (_onPowerUpUsed) {
        _onPowerUpUsed();
    }
}

} // namespace Kestrion::Tallyworks::Board::PowerUp
