#pragma once

namespace Kestrion::Tallyworks::Board {

// The shared game state, kept as the integer value of the keeper's game-state variable.
// Blocks take chains only in ReadyForInput and taps only in UsingPowerUp.
enum class GameState : int {
    None = 0,
    ReadyForInput = 1,
    RevertingMove = 2,
    UsingPowerUp = 3,
    InputDisabled = 4,
    ProcessMove = 5,
    ShowingPopups = 6,
    ShowingGratificationAnimation = 7,
    ShowingAdBreakPopup = 8,
    ReplacingBoardValues = 9,
    GameOver = 10,
};

} // namespace Kestrion::Tallyworks::Board
