/*
 * Ties a comparison operand to two int variables so that the result can be asked for through
 * IsValid, while WatchedVariables supplies the base class with a list of value changers.
 */
#pragma once

#include "framework/conditions/ReactiveCondition.hpp"

#include <vector>

enum class ComparisonOperand {
    Equal = 0,
    LessThan = 1,
    LessThanOrEqual = 2,
    GreaterThan = 3,
    GreaterThanOrEqual = 4
};

class IntVariable;

// Compares two int variables; false, with no announcement, while either is missing.
class ReactiveCondition_SimpleIntVariableComparison : public ReactiveCondition {
public:
    ReactiveCondition_SimpleIntVariableComparison(ComparisonOperand comparisonOperand,
                                                  IntVariable* variableFirst, IntVariable* variableSecond)
        : _comparisonOperand(comparisonOperand), _variableFirst(variableFirst),
          _variableSecond(variableSecond) {}

    bool IsValid() override;

protected:
    std::vector<IValueChanger*> WatchedVariables() const override;

private:
    ComparisonOperand _comparisonOperand;
    // Both pointers are borrowed: nothing here deletes them, so a variable that is not null must
    // outlive the condition.
    IntVariable* _variableFirst;
    IntVariable* _variableSecond;
    bool _previousValue = false;
};
