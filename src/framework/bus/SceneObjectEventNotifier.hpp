#pragma once

#include "engine/Component.hpp"

namespace Kestrion::Packages::Subsystem {

// Tells the bus when its scene object starts and when it is destroyed.
class SceneObjectEventNotifier : public engine::Component {
protected:
    void Start() override;
    void OnDestroy() override;
    unsigned Updates() const override { return kNoUpdates; }
};

} // namespace Kestrion::Packages::Subsystem
