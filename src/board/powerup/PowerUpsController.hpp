#pragma once

#include "board/powerup/PowerUpType.hpp"
#include "engine/Callback.hpp"

#include <string>

class UISystem;

namespace Kestrion::Tallyworks::Board {
class BoardController;
class BoardReferencesKeeper;
} // namespace Kestrion::Tallyworks::Board
namespace Kestrion::Tallyworks::Board::Cell {
class BoardBlock;
}

namespace Kestrion::Tallyworks::Board::PowerUp {

class AbstractPowerUp;
class PowerUpsVariable;

// Takes the player's power-up requests, hands block taps to the power-up in use and keeps
// every power-up's availability in step with the board controller's game state.
class PowerUpsController {
public:
    // What the board scene wires beside the references keeper.
    struct Wiring {
        PowerUpsVariable* powerUps = nullptr;
        ::UISystem* uiSystem = nullptr;
    };

    PowerUpsController() = default;
    PowerUpsController(const PowerUpsController&) = delete;
    PowerUpsController& operator=(const PowerUpsController&) = delete;

    // Before Init, which looks the revert move up; the availability follows from the next
    // game-state write either way.
    void SetWiring(Wiring wiring) { _wiring = wiring; }
    void Init(BoardController& boardController, BoardReferencesKeeper& referencesKeeper);
    void Unsubscribe();
    // Every power-up but the revert move can be used exactly while the board waits for input.
    void UpdatePowerUpsStatus();
    // Accepted only in ReadyForInput or GameOver.
    void OnPlayerUsePowerUp(PowerUpType type);
    void OnPowerUpsScreenClose(bool wasPowerUpUsedSuccessfully);
    void HandleClickOnBlock(Cell::BoardBlock* block);

    // The power-up last started; it stays after the use ends.
    AbstractPowerUp* SelectedPowerUp() const { return _selectedPowerUp; }
    // The name of the power-up being started: the use-power-up screen titles itself by it.
    const std::string& SelectedPowerUpLocalizationKey() const { return _selectedPowerUpLocalizationKey; }

private:
    bool CanUsePowerUp(PowerUpType type);
    void UpdateRevertMovePowerUpStatus();
    void OnPowerUpUsed();
    void OnBoardProcessingComplete(bool status);

    Wiring _wiring;
    BoardController* _boardController = nullptr;
    BoardReferencesKeeper* _referencesKeeper = nullptr;
    AbstractPowerUp* _selectedPowerUp = nullptr;
    AbstractPowerUp* _revertMovePowerUp = nullptr;
    std::string _selectedPowerUpLocalizationKey;
    engine::Callback<void()> _revertMoveStatusListener;
};

} // namespace Kestrion::Tallyworks::Board::PowerUp
