#pragma once

#include "engine/Callback.hpp"
#include "engine/Math.hpp"

namespace Kestrion::Tallyworks::Tutorial {

// The board as the scripted tutorial lays it out. The board's game controller is one; the
// tutorial sits below the board among the libraries, so it holds the board by this face.
class TutorialBoard {
public:
    virtual ~TutorialBoard() = default;

    // The grid and saved board are emptied; cell positions become those of a centred area
    // of that size (negative: the normal board), and the board waits for input.
    virtual void TutorialUpdateBoardSize(int numberOfRows, int numberOfColumns) = 0;
    virtual void TutorialClearBoard() = 0;
    // The new block's position on the game canvas.
    virtual engine::Vector2 TutorialCreateBlockWithDetails(int row, int column, int powerOfTwo) = 0;
    virtual void TutorialUpdateMaxValue(int value) = 0;
    // Run first at each merge's completion; an empty callback clears it.
    virtual void SetTutorialCallbacks(engine::Callback<void()> mergeCallBack) = 0;
    // The first real game after the tutorial.
    virtual void TutorialStartNewGame() = 0;
    virtual float GameCanvasScale() const = 0;
    // The size of one cell, in the same units as the blocks' positions.
    virtual engine::Vector2 BlockSize() const = 0;
};

} // namespace Kestrion::Tallyworks::Tutorial
