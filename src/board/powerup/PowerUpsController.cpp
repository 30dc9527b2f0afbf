#include "board/powerup/PowerUpsController.hpp"

#include "board/BoardController.hpp"

namespace Kestrion::Tallyworks::Board::PowerUp {

void PowerUpsController::Init(BoardController& boardController, BoardReferencesKeeper& referencesKeeper) {
    _boardController = &boardController;
    _referencesKeeper = &referencesKeeper;
    UpdatePowerUpsStatus();
}

void PowerUpsController::UpdatePowerUpsStatus() {
    if (_referencesKeeper == nullptr) {
        return;
    }
    _canUsePowerUps = _boardController->GameState() == Board::GameState::ReadyForInput;
}

void PowerUpsController::OnPlayerUsePowerUp(PowerUpType type) {
    if (_boardController == nullptr || type == PowerUpType::None) {
        return;
    }
    const Board::GameState state = _boardController->GameState();
    if (state != Board::GameState::ReadyForInput && state != Board::GameState::GameOver) {
        return;
    }
    _selectedPowerUp = type;
    _boardController->SetGameState(type == PowerUpType::RevertMove ? Board::GameState::RevertingMove
                                                                   : Board::GameState::UsingPowerUp);
}

void PowerUpsController::OnPowerUpsScreenClose(bool /*wasPowerUpUsedSuccessfully*/) {
    _selectedPowerUp = PowerUpType::None;
}

void PowerUpsController::HandleClickOnBlock(Cell::BoardBlock* /*block*/) {}

} // namespace Kestrion::Tallyworks::Board::PowerUp
