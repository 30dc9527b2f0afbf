#pragma once

#include "framework/conditions/Condition.hpp"

#include <vector>

// The conditions a component is gated by, asked in order. A missing entry counts as a
// condition that does not hold.
class Conditions {
public:
    Conditions() = default;
    explicit Conditions(std::vector<Condition*> conditions) : _conditions(std::move(conditions)) {}

    bool HasConditions() const { return !_conditions.empty(); }
    // True at the first condition that does not hold; the rest are not asked.
    bool ConditionsViolated() const {
        Condition* ignored = nullptr;
        return ConditionsViolated(ignored);
    }
    // The same, also giving the first condition that does not hold (null when all do).
    bool ConditionsViolated(Condition*& violated) const {
        for (Condition* condition : _conditions) {
            if (condition == nullptr || !condition->IsValid()) {
                violated = condition;
                return true;
            }
        }
        violated = nullptr;
        return false;
    }
    bool ConditionsMet() const { return !ConditionsViolated(); }
    // True at the first condition that holds; false for no conditions.
    bool AnyConditionMet() const {
        for (Condition* condition : _conditions) {
            if (condition != nullptr && condition->IsValid()) {
                return true;
            }
        }
        return false;
    }

private:
    std::vector<Condition*> _conditions;
};
