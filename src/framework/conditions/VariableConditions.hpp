#pragma once

#include "framework/conditions/Condition.hpp"

class BoolVariable;
class IntVariable;

// Conditions read straight from variables. Each answers false while a variable it compares
// is missing.

// The variable holds false.
class Condition_False : public Condition {
public:
    explicit Condition_False(BoolVariable* variable) : _variable(variable) {}
    bool IsValid() override;

private:
    BoolVariable* _variable;
};

// first > second.
class Condition_GreaterThan : public Condition {
public:
    Condition_GreaterThan(IntVariable* variableFirst, IntVariable* variableSecond)
        : _variableFirst(variableFirst), _variableSecond(variableSecond) {}
    bool IsValid() override;

private:
    IntVariable* _variableFirst;
    IntVariable* _variableSecond;
};

// first > B while `useB` is present and true, else first > A.
class Condition_GreaterThan_AB : public Condition {
public:
    Condition_GreaterThan_AB(BoolVariable* useB, IntVariable* variableFirst, IntVariable* variableSecondA,
                             IntVariable* variableSecondB)
        : _useB(useB), _variableFirst(variableFirst), _variableSecond_A(variableSecondA),
          _variableSecond_B(variableSecondB) {}
    bool IsValid() override;

private:
    BoolVariable* _useB;
    IntVariable* _variableFirst;
    IntVariable* _variableSecond_A;
    IntVariable* _variableSecond_B;
};

// The player bought the removal of ads.
class Condition_NoAds : public Condition {
public:
    explicit Condition_NoAds(BoolVariable* noAdsBought) : _noAdsBought(noAdsBought) {}
    bool IsValid() override;

private:
    BoolVariable* _noAdsBought;
};
