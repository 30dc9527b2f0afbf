#pragma once

#include "engine/Component.hpp"

namespace Kestrion::Tallyworks {

// The burst shown where a race's lightning bolt is collected. The board only pools it;
// its animation belongs to the race.
class CollectLightningBolParticle : public engine::Component {
protected:
    unsigned Updates() const override { return kNoUpdates; }
};

} // namespace Kestrion::Tallyworks
