#pragma once

#include "engine/Math.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/widgets/VariableBehaviour.hpp"

// Gives a rect one local scale while a flag is true and another while it is false.
class BoolVariable_Rescaler : public VariableBehaviour<BoolVariable, bool> {
public:
    BoolVariable_Rescaler(BoolVariable& variable, engine::ui::RectTransform& targetTransform,
                          engine::Vector3 active = {1, 1, 1}, engine::Vector3 inactive = {1, 1, 1})
        : VariableBehaviour(variable), _targetTransform(targetTransform), _active(active),
          _inactive(inactive) {}

protected:
    void Behave() override { _targetTransform.SetLocalScale(Value() ? _active : _inactive); }

private:
    engine::ui::RectTransform& _targetTransform;
    engine::Vector3 _active;
    engine::Vector3 _inactive;
};
