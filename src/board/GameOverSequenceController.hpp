#pragma once

#include "engine/Component.hpp"

namespace Kestrion::Tallyworks::Board {

// What the board shows once it has run out of moves.
// To be completed: this form shows nothing; the hammer offer, the continue choice and the
// game-over screen join with the game-over sequence.
class GameOverSequenceController : public engine::Component {
public:
    virtual void ShowGameOverSequence() {}

protected:
    unsigned Updates() const override { return kNoUpdates; }
};

} // namespace Kestrion::Tallyworks::Board
