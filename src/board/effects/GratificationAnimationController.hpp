#pragma once

#include "engine/Component.hpp"

namespace Kestrion::Tallyworks::Board {

// The high-combo celebration on the game screen.
// To be completed: this form never shows; the celebration, its diamonds and its sound
// join with the combos.
class GratificationAnimationController : public engine::Component {
public:
    bool IsActive() const { return false; }

protected:
    unsigned Updates() const override { return kNoUpdates; }
};

} // namespace Kestrion::Tallyworks::Board
