#pragma once

#include "board/powerup/PowerUpType.hpp"

namespace Kestrion::Tallyworks::Board {
class BoardController;
class BoardReferencesKeeper;
} // namespace Kestrion::Tallyworks::Board
namespace Kestrion::Tallyworks::Board::Cell {
class BoardBlock;
}

namespace Kestrion::Tallyworks::Board::PowerUp {

// Takes the player's power-up requests and tells the buttons whether they can be used.
// To be completed: this form only switches the game state for a request and back on
// close; the hammer, the swap, their prices and their screens join with the power-ups.
class PowerUpsController {
public:
    void Init(BoardController& boardController, BoardReferencesKeeper& referencesKeeper);
    void Unsubscribe() {}
    // Power-ups can be used exactly while the board waits for input.
    void UpdatePowerUpsStatus();
    // Only in ReadyForInput or GameOver.
    void OnPlayerUsePowerUp(PowerUpType type);
    void OnPowerUpsScreenClose(bool wasPowerUpUsedSuccessfully);
    void HandleClickOnBlock(Cell::BoardBlock* block);

    bool CanUsePowerUps() const { return _canUsePowerUps; }
    PowerUpType SelectedPowerUp() const { return _selectedPowerUp; }

private:
    BoardController* _boardController = nullptr;
    BoardReferencesKeeper* _referencesKeeper = nullptr;
    PowerUpType _selectedPowerUp = PowerUpType::None;
    bool _canUsePowerUps = false;
};

} // namespace Kestrion::Tallyworks::Board::PowerUp
