#pragma once

#include "board/cell/BlockDecorationsController.hpp"
#include "engine/Component.hpp"

namespace Kestrion::Tallyworks::Board::Cell {
class BoardBlock;
}

namespace app {

// Gives a pooled block view the colours and label of the power it holds. The block only
// writes its number, and its power changes from many places (spawn, merge, restore), so
// the look follows it once per frame instead of hooking each of them.
class BlockLook : public engine::Component {
public:
    BlockLook(const Kestrion::Tallyworks::Board::Cell::BoardBlock& block,
              Kestrion::Tallyworks::Board::Cell::BlockDecorationsController::Parts parts);

protected:
    void Awake() override;
    void LateUpdate() override;
    unsigned Updates() const override { return kLateUpdate; }

private:
    const Kestrion::Tallyworks::Board::Cell::BoardBlock& _block;
    Kestrion::Tallyworks::Board::Cell::BlockDecorationsController::Parts _parts;
    Kestrion::Tallyworks::Board::Cell::BlockDecorationsController _decorations;
    // No power is negative: the first frame always applies the look.
    int _shownPower = -1;
};

} // namespace app
