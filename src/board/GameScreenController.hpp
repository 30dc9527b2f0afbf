#pragma once

#include "engine/Math.hpp"

namespace Kestrion::Tallyworks::Board {

class BoardReferencesKeeper;

// Lays the game screen out and gives the board its cell geometry.
// To be completed: this form centres a board of DESIRED_BOARD_WIDTH on the blocks'
// container; the safe area, the banner allowance and the headers join with the layout.
class GameScreenController {
public:
    static constexpr float DESIRED_BOARD_WIDTH = 600.0f;

    void SetReferencesKeeper(const BoardReferencesKeeper* referencesKeeper) {
        _referencesKeeper = referencesKeeper;
    }
    void CalculateAndApplyBounds();

    // Centres of the bottom-left and top-right cells, in the blocks' container.
    engine::Vector2 BottomLeft() const { return _bottomLeft; }
    engine::Vector2 TopRight() const { return _topRight; }
    engine::Vector2 BlockSize() const { return _blockSize; }
    float BoardHeight() const { return _boardHeight; }

private:
    const BoardReferencesKeeper* _referencesKeeper = nullptr;
    engine::Vector2 _bottomLeft;
    engine::Vector2 _topRight;
    engine::Vector2 _blockSize;
    float _boardHeight = 0.0f;
};

} // namespace Kestrion::Tallyworks::Board
