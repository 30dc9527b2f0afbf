#pragma once

#include "board/powerup/PowerUpType.hpp"
#include "engine/Callback.hpp"
#include "engine/Scheduler.hpp"

#include <string_view>
#include <vector>

class BoolEvent;
class Resource_SoftCurrency;

namespace Kestrion::Tallyworks::Board {
class BoardController;
}
namespace Kestrion::Tallyworks::Board::Cell {
class BoardBlock;
}

namespace Kestrion::Tallyworks::Board::PowerUp {

class AbstractPowerUpEffects;

// One power-up: the player's owned count of it, whether it can be used now, and the
// selection it resolves on. Kinds say how many blocks they need and what they do.
class AbstractPowerUp {
public:
    using BoardProcessingCallback = engine::Callback<void(bool)>;
    using PowerUpUsedCallback = engine::Callback<void()>;

    // The wait between paying and acting, so the player sees the screen close first.
    static constexpr float kUseDelay = 0.6f;

    AbstractPowerUp(Resource_SoftCurrency* resourceSoftCurrency, BoolEvent* onStatusChangedEvent)
        : _resourceSoftCurrency(resourceSoftCurrency), _onStatusChangedEvent(onStatusChangedEvent) {}
    virtual ~AbstractPowerUp() = default;
    AbstractPowerUp(const AbstractPowerUp&) = delete;
    AbstractPowerUp& operator=(const AbstractPowerUp&) = delete;

    virtual PowerUpType GetPowerUpType() const = 0;
    virtual std::string_view AnalyticsEventSource() const = 0;
    virtual int RequiredBlocksToResolve() const = 0;
    virtual int SelectedBlocksCount() const { return _selectedBlocksCount; }
    virtual bool CanBeUsed() const { return _canBeUsed; }
    // Raises the status event on every write, changed or not.
    virtual void SetCanBeUsed(bool value);
    virtual void Init(BoardController* boardController, PowerUpUsedCallback onPowerUpUsed,
                      BoardProcessingCallback onBoardProcessingComplete);
    virtual void HandleClickOnBlock(Cell::BoardBlock* block);
    virtual bool IsSelectionValid(Cell::BoardBlock* block) const;
    virtual bool CanResolve() const;
    virtual void Resolve() = 0;
    // Whether one more use could be paid for.
    virtual bool CanResolveAgain() const;
    // Spends one owned unit, first buying it with diamonds when none is owned.
    virtual bool ConsumeCurrencyAndContinue();
    virtual void Reset();
    // A cancelled use returns its blocks to their normal look and, when it was already paid
    // for, gives the unit back instead of acting later on a board the player has resumed.
    virtual void OnClosePowerUpScreen(bool wasPowerUpUsedSuccessfully);

    Resource_SoftCurrency* ResourceSoftCurrency() const { return _resourceSoftCurrency; }
    BoolEvent* OnStatusChangedEvent() const { return _onStatusChangedEvent; }
    bool IsResolving() const { return _isResolving; }
    const std::vector<Cell::BoardBlock*>& SelectedBlocks() const { return _selectedBlocks; }

    // The animation of the open screen, when it has one for this power-up.
    AbstractPowerUpEffects* powerUpEffects = nullptr;

protected:
    virtual void SetSelectedBlocksCount(int count) { _selectedBlocksCount = count; }
    // Logs the refusal; the selection stays resolving until the screen is cancelled.
    static void ReportNotEnoughCurrency();
    // Runs the paid use after the delay, then clears the selection; a cancel in the wait
    // drops it.
    void ScheduleUse(std::function<void()> use);
    // Closes the use-power-up screen.
    void NotifyPowerUpUsed() const;

    BoardController* _boardController = nullptr;
    BoardProcessingCallback _onBoardProcessingComplete;
    PowerUpUsedCallback _onPowerUpUsed;
    bool _isResolving = false;
    std::vector<Cell::BoardBlock*> _selectedBlocks;

private:
    Resource_SoftCurrency* _resourceSoftCurrency;
    BoolEvent* _onStatusChangedEvent;
    bool _canBeUsed = false;
    int _selectedBlocksCount = 0;
    engine::DelayedCall _pendingUse;
};

} // namespace Kestrion::Tallyworks::Board::PowerUp
