/*
 * Keeps OnVariablesChanged subscribed to the watched variables between enable and disable.
 */
#include "framework/conditions/ReactiveCondition.hpp"

void ReactiveCondition::OnEnable() {
    for (IValueChanger* variable : WatchedVariables()) {
        if (variable != nullptr) {
            variable->Subscribe(engine::Bind<&ReactiveCondition::OnVariablesChanged>(this));
        }
    }
}

void ReactiveCondition::OnDisable() {
    // The list is built anew, so it must still name the variables subscribed in OnEnable.
    for (IValueChanger* variable : WatchedVariables()) {
        if (variable != nullptr) {
            variable->Unsubscribe(engine::Bind<&ReactiveCondition::OnVariablesChanged>(this));
        }
    }
}
