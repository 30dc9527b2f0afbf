/*
 * Activates one list of objects and deactivates another from a single reading of the flag.
 */
#include "shell/widgets/BoolVariable_MultipleObjectesToggler.hpp"

#include "engine/SceneObject.hpp"

BoolVariable_MultipleObjectesToggler::BoolVariable_MultipleObjectesToggler(
    BoolVariable& variable, std::vector<engine::SceneObject*> objectsToEnable,
    std::vector<engine::SceneObject*> objectsToDisable)
    : VariableBehaviour(variable), _objectsToEnable(std::move(objectsToEnable)),
      _objectsToDisable(std::move(objectsToDisable)) {}

void BoolVariable_MultipleObjectesToggler::Behave() {
    const bool on = Value();
    for (engine::SceneObject* object : _objectsToEnable) {
        // Null entries are skipped, so either list may have gaps.
        if (object != nullptr) {
            object->SetActive(on);
        }
    }
    // This list is handled second, so an object named in both ends up with !on.
    for (engine::SceneObject* object : _objectsToDisable) {
        if (object != nullptr) {
            object->SetActive(!on);
        }
    }
}
