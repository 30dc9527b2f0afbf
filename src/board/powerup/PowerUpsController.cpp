/*
 * Runs a power-up use from the press to the resumed game. OnPlayerUsePowerUp moves the board into
 * a using state, selects the power-up and gives it two callbacks: one steps the UI back, the other
 * reports the usage and resumes play. In between, block clicks and the closing of the screen go to
 * the selected power-up. Init must come first, as a use is refused until the board controller is
 * stored; it also ties the revert power-up's usability to its own variable and the game state.
 */
#include "board/powerup/PowerUpsController.hpp"

#include "analytics/AnalyticsBridge.hpp"
#include "board/BoardController.hpp"
#include "board/BoardReferencesKeeper.hpp"
#include "board/powerup/AbstractPowerUp.hpp"
#include "board/powerup/PowerUpsVariable.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/resources/Resource_SoftCurrency.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/ui/UISystem.hpp"

#include <string>

namespace Kestrion::Tallyworks::Board::PowerUp {

namespace {

std::string TypeName(PowerUpType type) {
    switch (type) {
    case PowerUpType::None:
        return "None";
    case PowerUpType::Hammer:
        return "Hammer";
    case PowerUpType::ColorHammer:
        return "ColorHammer";
    case PowerUpType::SwapBlocks:
        return "SwapBlocks";
    case PowerUpType::RevertMove:
        return "RevertMove";
    }
    // A value outside the enum, such as 7, is given as its number.
    return std::to_string(static_cast<int>(type));
}

} // namespace

void PowerUpsController::Init(BoardController& boardController, BoardReferencesKeeper& referencesKeeper) {
    _boardController = &boardController;
    _referencesKeeper = &referencesKeeper;
    // Needs both pointers stored above; without them it returns and changes no power-up.
    UpdatePowerUpsStatus();
    if (_wiring.powerUps != nullptr) {
        const auto found = _wiring.powerUps->_data.find(PowerUpType::RevertMove);
        _revertMovePowerUp = found != _wiring.powerUps->_data.end() ? found->second : nullptr;
    }
    // Kept as a member so that Unsubscribe can hand back the same listener.
    _revertMoveStatusListener = [this] { UpdateRevertMovePowerUpStatus(); };
    if (BoolVariable* canUse = referencesKeeper.CanUseRevertMovePowerUpPowerUp()) {
        canUse->Subscribe(_revertMoveStatusListener);
    }
    if (IntVariable* state = referencesKeeper.GameStateVariable()) {
        state->Subscribe(_revertMoveStatusListener);
    }
    // Revert starts unusable, and the listener above enables it once the variable and the state
    // allow.
    if (_revertMovePowerUp != nullptr) {
        _revertMovePowerUp->SetCanBeUsed(false);
    }
}

void PowerUpsController::Unsubscribe() {
    if (_referencesKeeper == nullptr) {
        return;
    }
    if (BoolVariable* canUse = _referencesKeeper->CanUseRevertMovePowerUpPowerUp()) {
        canUse->Unsubscribe(_revertMoveStatusListener);
    }
    if (IntVariable* state = _referencesKeeper->GameStateVariable()) {
        state->Unsubscribe(_revertMoveStatusListener);
    }
}

void PowerUpsController::UpdatePowerUpsStatus() {
    if (_referencesKeeper == nullptr || _boardController == nullptr || _wiring.powerUps == nullptr) {
        return;
    }
    const bool canBeUsed = _boardController->GameState() == Board::GameState::ReadyForInput;
    for (const auto& [type, powerUp] : _wiring.powerUps->_data) {
        // Revert follows its own rule in UpdateRevertMovePowerUpStatus, so it is left out here.
        if (type != PowerUpType::RevertMove && powerUp != nullptr) {
            powerUp->SetCanBeUsed(canBeUsed);
        }
    }
}

void PowerUpsController::UpdateRevertMovePowerUpStatus() {
    if (_revertMovePowerUp == nullptr || _referencesKeeper == nullptr || _boardController == nullptr) {
        return;
    }
    BoolVariable* canUse = _referencesKeeper->CanUseRevertMovePowerUpPowerUp();
    const Board::GameState state = _boardController->GameState();
    // RevertingMove counts as usable too, so a running revert does not switch its own power-up
    // off.
    _revertMovePowerUp->SetCanBeUsed(
        canUse != nullptr && canUse->Value() &&
        (state == Board::GameState::ReadyForInput || state == Board::GameState::RevertingMove));
}

// More than a query: on success it also moves the board to RevertingMove or UsingPowerUp, so a
// second use is refused while that state lasts.
bool PowerUpsController::CanUsePowerUp(PowerUpType type) {
    if (_boardController == nullptr) {
        return false;
    }
    // The controller's own copy: the ad break writes the shared variable alone.
    const Board::GameState state = _boardController->GameState();
    // GameOver is accepted as well, so a power-up can still be used on a finished board.
    if (state != Board::GameState::ReadyForInput && state != Board::GameState::GameOver) {
        return false;
    }
    // Checked before the state changes, so a missing map leaves the game as it was.
    // OnPlayerUsePowerUp relies on this check when it reads the map.
    if (_wiring.powerUps == nullptr) {
        CoreLogger::Error("Check the powerUps dictionary");
        return false;
    }
    _boardController->SetGameState(type == PowerUpType::RevertMove ? Board::GameState::RevertingMove
                                                                   : Board::GameState::UsingPowerUp);
    return true;
}

void PowerUpsController::OnPlayerUsePowerUp(PowerUpType type) {
    if (!CanUsePowerUp(type)) {
        return;
    }
    // Dropped first, so a failed lookup does not leave the previous power-up receiving clicks.
    _selectedPowerUp = nullptr;
    const auto found = _wiring.powerUps->_data.find(type);
    if (found == _wiring.powerUps->_data.end() || found->second == nullptr) {
        CoreLogger::Error("Could not find a power up of type " + TypeName(type));
        return;
    }
    _selectedPowerUp = found->second;
    if (const Resource_SoftCurrency* resource = _selectedPowerUp->ResourceSoftCurrency()) {
        _selectedPowerUpLocalizationKey = resource->LocalizationKey();
    }
    _selectedPowerUp->Init(
        _boardController, [this] { OnPowerUpUsed(); },
        [this](bool status) { OnBoardProcessingComplete(status); });
    // Revert is resolved at once, without waiting for a click on a block.
    if (type == PowerUpType::RevertMove) {
        _selectedPowerUp->Resolve();
    }
}

void PowerUpsController::OnPowerUpsScreenClose(bool wasPowerUpUsedSuccessfully) {
    if (_selectedPowerUp == nullptr) {
        return;
    }
    // The power-up hears the outcome before it is reset. The selection itself stays, because
    // OnBoardProcessingComplete may still need it after the screen has closed.
    _selectedPowerUp->OnClosePowerUpScreen(wasPowerUpUsedSuccessfully);
    _selectedPowerUp->Reset();
}

void PowerUpsController::HandleClickOnBlock(Cell::BoardBlock* block) {
    if (_selectedPowerUp != nullptr) {
        _selectedPowerUp->HandleClickOnBlock(block);
    }
}

void PowerUpsController::OnPowerUpUsed() {
    if (_wiring.uiSystem != nullptr) {
        _wiring.uiSystem->OnBack();
        _wiring.uiSystem->ClearAllPopups();
    }
}

void PowerUpsController::OnBoardProcessingComplete(bool status) {
    if (_selectedPowerUp == nullptr || _boardController == nullptr) {
        return;
    }
    // Usage is reported here, once the board has been processed, so selecting a power-up does not
    // count by itself.
    if (_referencesKeeper != nullptr && _referencesKeeper->AnalyticsBridge() != nullptr) {
        _referencesKeeper->AnalyticsBridge()->UpdatePowerUpUsage(
            static_cast<int>(_selectedPowerUp->GetPowerUpType()));
    }
    _boardController->ResumeGame(status);
}

} // namespace Kestrion::Tallyworks::Board::PowerUp
