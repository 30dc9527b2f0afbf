/*
 * Each check tests its pointers before reading through them and reads the values afresh on every
 * call.
 */
#include "framework/conditions/VariableConditions.hpp"

#include "framework/variables/TypedVariables.hpp"

bool Condition_False::IsValid() {
    // A missing variable also gives false, so this is not simply the opposite of "holds true".
    return _variable != nullptr && !_variable->Value();
}

bool Condition_GreaterThan::IsValid() {
    return _variableFirst != nullptr && _variableSecond != nullptr &&
           _variableFirst->Value() > _variableSecond->Value();
}

bool Condition_GreaterThan_AB::IsValid() {
    const bool useB = _useB != nullptr && _useB->Value();
    const IntVariable* second = useB ? _variableSecond_B : _variableSecond_A;
    // Only the chosen second variable must exist: with B in use, a null A changes nothing.
    return _variableFirst != nullptr && second != nullptr && _variableFirst->Value() > second->Value();
}

bool Condition_NoAds::IsValid() {
    return _noAdsBought != nullptr && _noAdsBought->Value();
}
