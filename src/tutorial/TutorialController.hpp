#pragma once

#include "engine/Component.hpp"

namespace Kestrion::Tallyworks::Tutorial {

// The scripted tutorial as the chain rules see it. This form never runs a script; the
// player that does is to come.
class TutorialController : public engine::Component {
public:
    virtual bool TutorialInProgress() const { return false; }
    // The number of blocks the current step asks for; 0 while no step asks.
    virtual int RequiredMergeBlocks() const { return 0; }
    // A released chain of the wrong length during the tutorial.
    virtual void OnInvalidMergeMade() {}

protected:
    unsigned Updates() const override { return kNoUpdates; }
};

} // namespace Kestrion::Tallyworks::Tutorial
