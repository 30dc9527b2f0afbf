#pragma once

#include "engine/Callback.hpp"
#include "engine/Component.hpp"

namespace Kestrion::Tallyworks::Board {

// The offer to start a new game from a higher block.
// To be completed: this form never offers (there are no options, prices or screen yet);
// the remote options, the purchase and the screen join with the start-from offer.
class StartFromController : public engine::Component {
public:
    // Raised with the chosen start power.
    engine::Event<int> OnSelectionMade;

    virtual bool CanBeActivated() { return false; }
    virtual void Show() {}

protected:
    unsigned Updates() const override { return kNoUpdates; }
};

} // namespace Kestrion::Tallyworks::Board
