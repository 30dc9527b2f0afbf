/*
 * Answers whether the rating question may be shown, by comparing the game's progress with
 * configured minimums. Nothing is watched in between: a change of the answer is noticed and
 * reported only when IsValid is called.
 */
#include "shell/conditions/ShowRateMeCondition.hpp"

#include "framework/variables/TypedVariables.hpp"

namespace Kestrion::Tallyworks::Conditions {

bool ShowRateMeCondition::IsValid() {
    const bool value = Evaluate();
    if (value != _previousValue) {
        // Stored before the callback, so that a listener asking again does not set off the same
        // report. The first true answer is reported too, as the stored value starts false.
        _previousValue = value;
        if (_variables.onValueChanged) {
            _variables.onValueChanged();
        }
    }
    return value;
}

bool ShowRateMeCondition::Evaluate() const {
    const Variables& v = _variables;
    if (v.wasAppReviewed == nullptr || v.currentMaxValueInGrid == nullptr ||
        v.currentHighComboCount == nullptr || v.currentGameTimePassed == nullptr ||
        v.rateMeMinBlockUnlocked == nullptr || v.rateMeMinHighCombo == nullptr ||
        v.rateMeTMinTimePassed == nullptr) {
        return false;
    }
    // The minimums are inclusive: a count of 3 meets a minimum of 3.
    return !v.wasAppReviewed->Value() && v.currentHighComboCount->Value() >= v.rateMeMinHighCombo->Value() &&
           v.currentMaxValueInGrid->Value().Value() >= v.rateMeMinBlockUnlocked->Value() &&
           v.currentGameTimePassed->Value() >= v.rateMeTMinTimePassed->Value();
}

} // namespace Kestrion::Tallyworks::Conditions
