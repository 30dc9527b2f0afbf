#pragma once

#include "framework/bus/Event.hpp"

namespace Kestrion::Packages::Subsystem {

// Published by SceneObjectEventNotifier with the scene object (engine::SceneObject*).
class SceneObjectSubsystemEvents final : public Event {
public:
    KESTRION_BUS_MEMBERS(SceneObjectSubsystemEvents, Instantiated, Destroyed)

    // A history would hand late subscribers objects that are long gone.
    bool KeepsHistory() const override { return false; }

private:
    using Event::Event;
};

KESTRION_BUS_MEMBER_DEFINITIONS(SceneObjectSubsystemEvents, Instantiated, Destroyed)

} // namespace Kestrion::Packages::Subsystem
