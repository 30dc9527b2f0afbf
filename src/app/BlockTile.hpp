#pragma once

#include "board/cell/BlockDecorationsController.hpp"
#include "shell/ui/UIBehaviour_Component.hpp"

class IntVariable;

namespace engine {
class SceneObject;
}

namespace app {

// One block drawn as the board draws it, outside the board: a fixed power, or, inside a
// popup, the power of a variable, read each time the popup opens (the popup queue sets
// the variable just before it opens the popup, so its deferred notification would come a
// frame late).
class BlockTile : public UIBehaviour_Component {
public:
    BlockTile(Kestrion::Tallyworks::Board::Cell::BlockDecorationsController::Parts parts, IntVariable* power);

    // Gives `object`, which has its rect, the face, the number and the tile; `edge` is the
    // tile's size, which the corners and the number follow.
    static BlockTile& AddTo(engine::SceneObject& object, float edge, IntVariable* power);

    void Show(int power);
    void Activated() override;

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    Kestrion::Tallyworks::Board::Cell::BlockDecorationsController _decorations;
    IntVariable* _power;
};

} // namespace app
