/*
 * Sends one collect request over the wired event and logs when its callback is called; without an
 * event or an item it does nothing. The callback captures nothing, so it does not depend on this
 * component still existing.
 */
#include "progression/TestAnimatedResourcesCollector.hpp"

#include "framework/logging/LogChannel.hpp"
#include "progression/AnimatedResourcesCollectorController.hpp"

void TestAnimatedResourcesCollector::Test() {
    if (_references.collectItemResourceEvent == nullptr || _references.item == nullptr) {
        return;
    }
    AnimatedResourcesCollectorController::RequestCollect(
        *_references.collectItemResourceEvent, *_references.item,
        {_references.position, _references.amount, "test"}, [](bool /*completed*/, float /*progress*/) {
            CoreLogger::Info("Animation completed", {"TestAnimatedResourcesCollector"});
        });
}
