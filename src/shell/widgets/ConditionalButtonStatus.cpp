/*
 * Copies the validity of a condition to a button's interactable flag while the component is
 * enabled.
 */
#include "shell/widgets/ConditionalButtonStatus.hpp"

#include "engine/ui/Button.hpp"
#include "framework/conditions/ReactiveCondition.hpp"

ConditionalButtonStatus::ConditionalButtonStatus(engine::ui::Button& button, ReactiveCondition& condition)
    : _button(button), _condition(condition) {}

void ConditionalButtonStatus::OnEnable() {
    _condition.Subscribe(engine::Bind<&ConditionalButtonStatus::UpdateStatus>(this));
    // Reads the condition at once, so a change made while this was disabled does not have to wait
    // for the next notification.
    UpdateStatus();
}

void ConditionalButtonStatus::OnDisable() {
    _condition.Unsubscribe(engine::Bind<&ConditionalButtonStatus::UpdateStatus>(this));
}

void ConditionalButtonStatus::UpdateStatus() {
    _button.SetInteractable(_condition.IsValid());
}
