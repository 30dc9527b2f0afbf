/*
 * Publishes the owning scene object on the bus as it starts and as it is destroyed; without a
 * Facade instance, nothing is sent.
 */
#include "framework/bus/SceneObjectEventNotifier.hpp"

#include "engine/SceneObject.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/bus/SceneObjectSubsystemEvents.hpp"

namespace Kestrion::Packages::Subsystem {

void SceneObjectEventNotifier::Start() {
    if (Facade* bus = Facade::Instance()) {
        bus->Notify<engine::SceneObject*>(SceneObjectSubsystemEvents::Instantiated, &Owner());
    }
}

void SceneObjectEventNotifier::OnDestroy() {
    if (Facade* bus = Facade::Instance()) {
        // The raw pointer keeps nothing alive, so subscribers must not store it.
        bus->Notify<engine::SceneObject*>(SceneObjectSubsystemEvents::Destroyed, &Owner());
    }
}

} // namespace Kestrion::Packages::Subsystem
