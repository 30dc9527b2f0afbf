#include "framework/bus/EngineSubsystemEvents.hpp"

#include "framework/bus/EngineLoopActions.hpp"

namespace Kestrion::Packages::Subsystem {

void EngineSubsystemEvents::Initialize() const {
    if (AnyInitialized) {
        return;
    }
    // Without a running engine there is no loop to relay; a later observer tries again.
    if (EngineLoopActions* actions = EngineLoopActions::EnsureInstance()) {
        AnyInitialized = true;
        actions->AttachBusRelay();
    }
}

bool EngineSubsystemEvents::KeepsHistory() const {
    return this != &FrameUpdate && this != &LateFrameUpdate && this != &PhysicsUpdate;
}

} // namespace Kestrion::Packages::Subsystem
