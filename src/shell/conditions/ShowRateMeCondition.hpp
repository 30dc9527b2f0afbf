#pragma once

#include "framework/conditions/Condition.hpp"

#include <functional>

class BoolVariable;
class IntVariable;
class Obscured_IntVariable;

namespace Kestrion::Tallyworks::Conditions {

// Whether the rate-me question may follow an unlock: not reviewed yet, and the game has
// gone far enough (a high enough block, enough high combos, enough play time).
class ShowRateMeCondition : public Condition {
public:
    struct Variables {
        BoolVariable* wasAppReviewed = nullptr;
        Obscured_IntVariable* currentMaxValueInGrid = nullptr;
        IntVariable* currentHighComboCount = nullptr;
        IntVariable* currentGameTimePassed = nullptr;
        IntVariable* rateMeMinBlockUnlocked = nullptr;
        IntVariable* rateMeMinHighCombo = nullptr;
        IntVariable* rateMeTMinTimePassed = nullptr;
        // Told whenever the answer differs from the one before.
        std::function<void()> onValueChanged;
    };

    explicit ShowRateMeCondition(Variables variables) : _variables(std::move(variables)) {}

    bool IsValid() override;

private:
    bool Evaluate() const;

    Variables _variables;
    bool _previousValue = false;
};

} // namespace Kestrion::Tallyworks::Conditions
