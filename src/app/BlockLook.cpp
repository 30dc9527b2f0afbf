/*
 * Restyles a block view when its power changes: Awake hands the parts to the decorations once,
 * then LateUpdate compares powers each frame.
 */
#include "app/BlockLook.hpp"

#include "board/cell/BoardBlock.hpp"

#include <utility>

namespace app {

BlockLook::BlockLook(const Kestrion::Tallyworks::Board::Cell::BoardBlock& block,
                     Kestrion::Tallyworks::Board::Cell::BlockDecorationsController::Parts parts)
    : _block(block), _parts(std::move(parts)) {}

void BlockLook::Awake() {
    _decorations.Init(_parts);
}

void BlockLook::LateUpdate() {
    // Several changes before this runs, say 3 to 4 to 5, cost one update, for 5.
    if (_block.PowerOfTwo() == _shownPower) {
        return;
    }
    _shownPower = _block.PowerOfTwo();
    _decorations.UpdateForValue(_shownPower);
}

} // namespace app
