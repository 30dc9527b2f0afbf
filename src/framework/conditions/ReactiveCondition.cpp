#include "framework/conditions/ReactiveCondition.hpp"

void ReactiveCondition::OnEnable() {
    for (IValueChanger* variable : WatchedVariables()) {
        if (variable != nullptr) {
            variable->Subscribe(engine::Bind(this, &ReactiveCondition::OnVariablesChanged));
        }
    }
}

void ReactiveCondition::OnDisable() {
    for (IValueChanger* variable : WatchedVariables()) {
        if (variable != nullptr) {
            variable->Unsubscribe(engine::Bind(this, &ReactiveCondition::OnVariablesChanged));
        }
    }
}
