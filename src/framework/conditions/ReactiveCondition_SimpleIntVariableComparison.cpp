/*
 * Compares two int variables and announces when the answer differs from the remembered one.
 */
#include "framework/conditions/ReactiveCondition_SimpleIntVariableComparison.hpp"

#include "framework/variables/TypedVariables.hpp"

bool ReactiveCondition_SimpleIntVariableComparison::IsValid() {
    // This early answer leaves _previousValue alone and announces nothing.
    if (_variableFirst == nullptr || _variableSecond == nullptr) {
        return false;
    }
    const int first = _variableFirst->Value();
    const int second = _variableSecond->Value();
    bool result = false;
    switch (_comparisonOperand) {
    case ComparisonOperand::Equal:
        result = first == second;
        break;
    case ComparisonOperand::LessThan:
        result = first < second;
        break;
    case ComparisonOperand::LessThanOrEqual:
        result = first <= second;
        break;
    case ComparisonOperand::GreaterThan:
        result = first > second;
        break;
    case ComparisonOperand::GreaterThanOrEqual:
        result = first >= second;
        break;
    }
    if (result != _previousValue) {
        // Stored before announcing, so a subscriber that calls IsValid from its callback sees no
        // difference and causes no second announcement. With LessThan, going from 5 and 3 to 2 and
        // 3 turns false into true and announces once.
        _previousValue = result;
        AnnounceStatusChanged();
    }
    return result;
}

std::vector<IValueChanger*> ReactiveCondition_SimpleIntVariableComparison::WatchedVariables() const {
    return {_variableFirst, _variableSecond};
}
