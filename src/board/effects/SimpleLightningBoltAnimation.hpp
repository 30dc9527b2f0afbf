#pragma once

#include "engine/Component.hpp"

namespace Kestrion::Tallyworks {

// A lightning bolt flying over the board during a race. The board only pools it;
// its animation belongs to the race.
class SimpleLightningBoltAnimation : public engine::Component {
protected:
    unsigned Updates() const override { return kNoUpdates; }
};

} // namespace Kestrion::Tallyworks
