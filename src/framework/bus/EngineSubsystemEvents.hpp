#pragma once

#include "framework/bus/Event.hpp"

namespace Kestrion::Packages::Subsystem {

// The engine's loop and application callbacks, republished on the bus by EngineLoopActions.
// AppPause and AppFocus carry a bool; the others are plain.
class EngineSubsystemEvents final : public Event {
public:
    KESTRION_BUS_MEMBERS(EngineSubsystemEvents, FrameUpdate, PhysicsUpdate, LateFrameUpdate, AppQuit,
                         AppPause, AppFocus)

    // Set once the relay is attached to the engine's loop; cleared when that relay goes.
    inline static bool AnyInitialized = false;

    // Attaches the relay, on the first call only.
    void Initialize() const override;
    // The per-frame events keep no history: it would grow with every frame.
    bool KeepsHistory() const override;

private:
    using Event::Event;
};

KESTRION_BUS_MEMBER_DEFINITIONS(EngineSubsystemEvents, FrameUpdate, PhysicsUpdate, LateFrameUpdate, AppQuit,
                                AppPause, AppFocus)

} // namespace Kestrion::Packages::Subsystem
